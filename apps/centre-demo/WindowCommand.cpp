/*
 * Adds the window command, whose callback runs a desktop scene with four host buttons and the
 * centre's panels. RunWindowCommand installs the stop flag, constructs and starts the backend,
 * then hands it to RunCentreWindow, which builds the scene around it: the queue's object goes in
 * before the scene is initialised, and Connect follows afterwards. A panel asked for on the
 * command line is opened before the frame loop starts. The loop's hooks poll the stop flag, and a
 * raised signal replaces the window's own exit code.
 */
#include "apps/centre-demo/WindowCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "apps/arguments/ArgumentRange.h"
#include "apps/centre-demo/CultureArgument.h"
#include "apps/centre-demo/DemoHost.h"
#include "apps/centre-demo/StopSignal.h"
#include "apps/centre-demo/WindowBackend.h"
#include "centre/core/CentreResources.h"
#include "centre/core/Dispatcher.h"
#include "centre/core/HelpCenterButtonExample.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/CultureName.h"
#include "centre/privacy/DataManagementTestButton.h"
#include "centre/privacy/DataManagementWrapper.h"
#include "centre/privacy/RemoveDataView.h"
#include "centre/privacy/RequestDataView.h"
#include "centre/privacy/TermsWrapper.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/threading/ThreadPool.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace CentreDemo {
namespace {

// The option parser writes straight into these fields, so the initial values are the defaults of
// options left out. An empty open matches no panel name and leaves just the host buttons showing.
struct WindowArgs {
    std::string open;
    std::string language = "en-us";
    WindowBackend::Options backend;
    std::string screenshot;
    std::string dumpTexts;
    std::string inputScript;
    // 0 means no --frames was given; the run is then neither counted nor stepped at a fixed rate.
    std::int64_t frames = 0;
    bool stats = false;
};

// Builds a button from an image that takes the clicks and a child object that shows the label. The
// label also names the object. The object is returned so that the caller can attach the component
// or listener that gives the button its action.
Engine::GameObject& HostButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& label) {
    Engine::GameObject& object = scene.CreateObject(label, &parent);
    object.AddComponent<Engine::RectTransform>().sizeDelta = {440, 90};
    auto& image = object.AddComponent<Engine::Image>();
    image.color = {0.2f, 0.35f, 0.6f, 1};
    object.AddComponent<Engine::Button>().targetGraphic = &image;
    Engine::GameObject& textObject = scene.CreateObject("Text", &object);
    textObject.AddComponent<Engine::RectTransform>().Stretch();
    auto& text = textObject.AddComponent<Engine::Text>();
    text.SetText(label);
    text.fontSize = 26;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    // The label covers the whole button, so it must not take pointer hits itself; they go to the
    // image behind it, which is the button's target graphic.
    text.raycastTarget = false;
    return object;
}

int RunCentreWindow(const WindowArgs& args, WindowBackend& backend) {
    using namespace VokCenterTool;
    const Language language = CultureArgument::Read(args.language);

    Engine::Scene scene;
    scene.CreateObject("Dispatcher").AddComponent<Dispatcher>();
    backend.AddTo(scene);
    scene.CreateObject("HostEvents").AddComponent<Engine::EventSystem>();

    // The host's own page: the three sample buttons and the language chooser.
    Engine::GameObject& canvas = scene.CreateObject("HostCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.referenceResolution = {540, 960};
    Engine::GameObject& column = scene.CreateObject("Buttons", &canvas);
    column.AddComponent<Engine::RectTransform>().Stretch();
    column.AddComponent<Engine::Image>().color = {0.12f, 0.12f, 0.16f, 1};
    auto& group = column.AddComponent<Engine::LayoutGroup>();
    group.childAlignment = Engine::TextAnchor::MiddleCenter;
    // Without forced expansion the buttons keep their 440 by 90 size instead of being spread over
    // the full-screen column.
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    // Four buttons of 90 and three gaps of 24 take 432 of the 960 units of reference height, so a
    // further button still fits.
    group.spacing = 24;
    HostButton(scene, column, "Help centre").AddComponent<HelpCenterButtonExample>()._language = language;
    auto& terms = HostButton(scene, column, "Terms of service").AddComponent<DataManagementTestButton>();
    // Both privacy buttons use the same component; this one is switched to the terms view, while
    // the data button below keeps the component's default view.
    terms._view = PrivacyView::Terms;
    terms._language = language;
    auto& data = HostButton(scene, column, "Data management").AddComponent<DataManagementTestButton>();
    data._language = language;
    // The chooser walks the centre's languages; the sample buttons open in the one shown.
    Engine::GameObject& chooser = HostButton(scene, column, "Language: " + CultureName::GetCultureName(language));
    auto* chooserText = chooser.GetComponentInChildren<Engine::Text>();
    auto* help = column.GetComponentInChildren<HelpCenterButtonExample>();
    // The captured components belong to the same scene as the chooser, so the listener must not be
    // called once that scene is gone.
    chooser.GetComponent<Engine::Button>()->onClick.AddListener([help, &terms, &data, chooserText] {
        // The help button's _language serves as the chooser's current position. The modulo wraps
        // the end round: value kLanguageCount - 1 is followed by 0.
        const auto next = static_cast<Language>((static_cast<int>(help->_language) + 1) % kLanguageCount);
        // All three sample buttons change together; one left out would open its panel in a
        // language other than the one the chooser shows.
        help->_language = terms._language = data._language = next;
        chooserText->SetText("Language: " + CultureName::GetCultureName(next));
    });

    VokCenterBuilder::Options centre;
    // May be null, in which case the terms flag is not kept on disk.
    centre.preferences = backend.Preferences();
    VokCenterBuilder::Build(scene, centre);
    scene.Initialise();
    backend.Connect();

    // The panels are reached through VokCenter, so this has to come after the build and the
    // initialisation above. They open in the start language.
    if (args.open == "help") {
        VokCenter::HelpCenter()->Open(HelpCenterButtonExample::kSampleUserId, language, "");
    } else if (args.open == "terms") {
        VokCenter::TermsOfService()->Open(HelpCenterButtonExample::kSampleUserId, language, "");
    } else if (args.open == "data" || args.open == "request-data" || args.open == "remove-data") {
        DataManagementWrapper* panel = VokCenter::DataManagement();
        panel->Open(HelpCenterButtonExample::kSampleUserId, language, "");
        // The request and remove views are reached through the data panel's own click handlers, as
        // a user would get there, so the panel is opened first.
        if (args.open == "request-data") panel->OnRequestDataButtonClick();
        if (args.open == "remove-data") panel->OnRemoveDataButtonClick();
    }

    Desktop::DesktopOptions options;
    options.title = "centre-demo";
    options.noDisplayHint =
        "use its headless commands (help, privacy, strings), or a virtual display: xvfb-run -a centre-demo window";
    options.audio = false;
    // The system libraries' and the link handler's output goes to the data folder's log.
    {
        const std::filesystem::path folder = args.backend.dataDir.value_or(DemoHost::DefaultDataDir());
        std::error_code ec;
        // The error_code form does not throw on a file system error: a folder that cannot be
        // created costs the log file, not the window. A folder that already exists sets no error.
        std::filesystem::create_directories(folder, ec);
        if (!ec) options.logFile = (folder / "desktop.log").string();
    }
    options.screenshotPath = args.screenshot;
    options.dumpTextsPath = args.dumpTexts;
    options.inputScript = args.inputScript;
    options.stats = args.stats;
    if (args.frames > 0) {
        options.frames = args.frames;
        // Each frame advances the scene by the same step however long it really took, so 120
        // frames always stand for 2 seconds.
        options.fixedStep = 1.0 / 60.0;
    }
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [](std::int64_t) { return !StopSignal::Raised(); };
    // A counted run waits for the help centre's downloads before each frame, so its screenshot
    // does not depend on how fast a download fails or arrives. A worker blocked until the
    // dispatcher's next frame is not waited for: that frame is what it needs. A stop request
    // ends the wait.
    hooks.settled = [] {
        // With three busy workers of which one is blocked, 3 <= 1 fails and the frame waits; once
        // the other two finish, 1 <= 1 lets it run.
        return StopSignal::Raised() ||
               Engine::ThreadPool::Shared().busyCount() <= VokCenterTool::Dispatcher::BlockedWorkers();
    };
    const int code = Desktop::RunWindow(scene, options, hooks);
    // Follows the shell's convention: SIGINT (2) gives 130 and SIGTERM (15) gives 143, even if the
    // window itself reported success.
    return StopSignal::Raised() ? 128 + StopSignal::Number() : code;
}

// The backend outlives the scene; SIGINT/SIGTERM end the run through the frame loop so that a
// local backend is always stopped and its folder removed.
int RunWindowCommand(const WindowArgs& args) {
    // Declared first and so destroyed last: the handlers stay in place while the backend is torn
    // down, and a second Ctrl+C then merely sets the flag again.
    StopSignal stop;
    VokCenterTool::CentreResources::AddBuiltIn();  // settings, theme and string tables
    // Declared outside the try blocks because construction, start and the window run each need it,
    // and each failure has its own exit code.
    std::unique_ptr<WindowBackend> backend;
    try {
        backend = std::make_unique<WindowBackend>(args.backend);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 2;  // the config or the data folder is wrong
    }
    try {
        backend->Start();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        // A stop request during the start may surface as an exception, so the flag decides between
        // the signal's code and a plain failure.
        return StopSignal::Raised() ? 128 + StopSignal::Number() : 1;
    }
    // Stays 1 when RunCentreWindow throws, since the assignment below is then never reached.
    int code = 1;
    try {
        code = RunCentreWindow(args, *backend);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
    }
    // However the window ended, a download from a slow help desk must not hold the exit.
    VokCenterTool::RequestManager::Instance().CancelDownloads();
    return code;
}

}  // namespace

// The options write into a shared WindowArgs that the callback keeps alive. The caller's exitCode
// is captured by reference and must still exist when the command line is parsed.
void AddWindowCommand(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<WindowArgs>();
    CLI::App* cmd = app.add_subcommand("window", "Opens the centre in a window with the sample host buttons.");
    cmd->add_option("--open", args->open, "A panel to open at start")
        ->check(CLI::IsMember({"help", "terms", "data", "request-data", "remove-data"}));
    // Read as the centre reads a culture; one that matches no table falls back to en-us, said.
    cmd->add_option("--language", args->language, "Culture name of the panels' language (en-us, pt-br, de, ...)");
    auto* helpDesk = cmd->add_option("--help-desk", args->backend.helpDesk,
                                     "The help desk's host address, e.g. https://127.0.0.1:8443 (default: the local "
                                     "backend, or the settings' host with --config)");
    cmd->add_option("--ca-file", args->backend.caFile, "A CA certificate to trust for the help desk")->needs(helpDesk);
    auto* config = cmd->add_option("--config", args->backend.configFile,
                                   "Connector config file (JSON, as connector-cli reads); without it and without "
                                   "--help-desk the window starts a local backend")
                       ->check(CLI::ExistingFile);
    cmd->add_option("--data-dir", args->backend.dataDir,
                    "Folder of the preference store (terms flag); default the user's centre-demo data folder");
    cmd->add_option("--store-dir", args->backend.storeDir,
                    "The connector's file store; also keeps the demo's login between runs")
        ->needs(config);
    cmd->add_option("--screenshot", args->screenshot, "Write a PNG of the window after the last frame");
    cmd->add_option("--dump-texts", args->dumpTexts,
                    "After the last frame, write the texts it showed to this file (one JSON object a line)");
    cmd->add_option("--input-script", args->inputScript, "Play the input events of this file (one a line)");
    cmd->add_option("--frames", args->frames,
                    "Stop after this many frames of 1/60 s, each waiting for the help centre's downloads in flight")
        ->check(AppArguments::ArgumentRange::Whole(1, 1000000000));
    cmd->add_flag("--stats", args->stats, "Print CPU time per frame (mean, p99) at exit");
    cmd->callback([args, &exitCode] { exitCode = RunWindowCommand(*args); });
}

}  // namespace CentreDemo
