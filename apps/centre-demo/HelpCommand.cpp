/*
 * Adds two subcommands: one fetches a help-centre list and prints it as JSON, the other turns HTML
 * into label markup. The list verbs share one HelpOptions; the callback of the chosen verb stores
 * the verb's name and calls Run. Fetch sets the language, host and client settings, then Await
 * steps a scene until a callback of the future has set the exit code or the wait ends. Run cancels
 * downloads still under way before it returns.
 */
#include "apps/centre-demo/HelpCommand.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/arguments/ArgumentRange.h"
#include "apps/centre-demo/CultureArgument.h"
#include "apps/centre-demo/StopSignal.h"
#include "centre/core/CentreResources.h"
#include "centre/core/Dispatcher.h"
#include "centre/helpcentre/client/HelpCenterJson.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/text/StringExtension.h"
#include "platform/engine/core/Scene.h"

namespace {

using namespace VokCenterTool;

// One instance serves all three list verbs, so id stays 0 for categories, which does not read it.
// An empty helpDesk or caFile leaves the corresponding setting untouched.
struct HelpOptions {
    std::string list;
    std::int64_t id = 0;
    std::string culture = "en-us";
    std::string helpDesk;
    std::string caFile;
    double timeoutSeconds = 10;
};

// An exception_ptr can be read only by throwing it again. A null one, or one that holds something
// other than a std::exception, ends as "unknown failure".
std::string Describe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {}
    return "unknown failure";
}

// Runs frames of a scene holding the dispatcher until the future has delivered its callback.
template <class T, class Print>
int Await(const std::shared_ptr<Future<T>>& future, Engine::Scene& scene, double timeoutSeconds, Print print) {
    // Empty means still waiting. The dispatcher runs the callbacks inside scene.Step on this
    // thread, so a plain local captured by reference needs no lock.
    std::optional<int> exit;
    future->OnSuccess([&](IFuture<T>& done) {
        // Invalid UTF-8 in a record is replaced by U+FFFD; with the default handler dump would
        // throw from inside this callback.
        std::cout << print(done.Value()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        exit = 0;
    });
    future->OnError([&](IFuture<T>& done) {
        std::cerr << "error: " << Describe(done.Error()) << "\n";
        exit = 1;
    });
    // The list has its own time-out; this only guards against a result that never comes back.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds + 5);
    // With the default of 10 seconds the loop gives up after 15, so the list's own time-out
    // normally reports first.
    while (!exit && !CentreDemo::StopSignal::Raised() && std::chrono::steady_clock::now() < end) {
        scene.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // 128 plus the signal number, as shells report it: SIGINT (2) gives 130. Tested before exit,
    // so a stop decides the status even when the list has just been printed.
    if (CentreDemo::StopSignal::Raised()) return 128 + CentreDemo::StopSignal::Number();
    if (!exit) {
        std::cerr << "error: no answer in time\n";
        return 1;
    }
    return *exit;
}

// The item type picks the ToJson to use. Starting from an array rather than a null value makes an
// empty list print as [].
template <class List>
nlohmann::json ToArray(const List& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : list) out.push_back(HelpCenterJson::ToJson(item));
    return out;
}

int Fetch(const HelpOptions& options) {
    if (!options.helpDesk.empty() && !StringExtension::IsValidUri(options.helpDesk)) {
        std::cerr << "error: --help-desk needs an http or https address, e.g. https://127.0.0.1:8443\n";
        return 2;
    }
    // The settings name the help-desk host when --help-desk does not.
    CentreResources::AddBuiltIn();
    Localisation::SetLanguage(CentreDemo::CultureArgument::Read(options.culture));
    if (!options.helpDesk.empty()) {
        std::string base = options.helpDesk;
        while (!base.empty() && base.back() == '/') base.pop_back();
        // The API path is added to this base, so closing slashes are cut first: an address ending
        // in "8443//" is stored ending in "8443".
        VokCenterSettings::SetHelpDeskBaseOverride(base);
    }
    // The manager is a single shared instance; its client settings have to be in place before one
    // of the Get calls below starts a download.
    auto& manager = RequestManager::Instance();
    if (!options.caFile.empty()) manager.Requests().ClientSettings.CaFile = options.caFile;
    manager.Requests().ClientSettings.TimeOutSeconds = static_cast<float>(options.timeoutSeconds);

    Engine::Scene scene;
    // Results come back through this component as the scene steps. Without it Await would wait out
    // its whole time.
    scene.CreateObject("Dispatcher").AddComponent<Dispatcher>();
    scene.Initialise();
    if (options.list == "categories")
        return Await(manager.GetCategories(), scene, options.timeoutSeconds,
                     [](const GetCategoriesResponse& r) { return ToArray(r.categories); });
    if (options.list == "sections")
        return Await(manager.GetSections(options.id), scene, options.timeoutSeconds,
                     [](const GetSectionsResponse& r) { return ToArray(r.sections); });
    // Articles is what remains, since list is only ever the name of one of the three subcommands.
    return Await(manager.GetArticles(options.id), scene, options.timeoutSeconds,
                 [](const GetArticlesResponse& r) { return ToArray(r.articles); });
}

// A stop by signal or the end of the wait leaves no download behind to hold the exit.
int Run(const HelpOptions& options) {
    // A named object, because it has to last through Fetch, whose wait polls StopSignal::Raised().
    const CentreDemo::StopSignal stop;
    const int code = Fetch(options);
    RequestManager::Instance().CancelDownloads();
    return code;
}

}  // namespace

void AddHelpCommand(CLI::App& app, int& exitCode) {
    // Shared because CLI11 fills the fields and runs the callbacks during the parse, after this
    // function has returned. exitCode is kept by reference, so it must outlive the parse too.
    auto options = std::make_shared<HelpOptions>();
    CLI::App* help = app.add_subcommand("help", "fetch one help-centre list and print it as a JSON array");
    help->require_subcommand(1);
    // Added to each verb rather than to help, so these options are written after the verb; all
    // three sets fill the same fields.
    auto addShared = [options](CLI::App* command) {
        command->add_option("--language", options->culture, "culture name, e.g. en-us, pt-br, de (default en-us)");
        command->add_option("--help-desk", options->helpDesk,
                            "help-desk host address, e.g. https://127.0.0.1:8443 (default: the settings' host)");
        command->add_option("--ca-file", options->caFile, "trust this CA certificate (PEM) besides the system's")
            ->check(CLI::ExistingFile);
        command
            ->add_option("--timeout", options->timeoutSeconds,
                         "seconds the whole list (all its pages) may take (default 10)")
            ->check(AppArguments::ArgumentRange::Decimal(0.001, 86400));
    };
    CLI::App* categories = help->add_subcommand("categories", "the categories");
    CLI::App* sections = help->add_subcommand("sections", "the sections of category ID");
    CLI::App* articles = help->add_subcommand("articles", "the articles of section ID, bodies converted");
    sections->add_option("ID", options->id, "category id")->required();
    articles->add_option("ID", options->id, "section id")->required();
    for (CLI::App* command : {categories, sections, articles}) {
        addShared(command);
        command->callback([options, command, &exitCode] {
            // Fetch compares this name with fixed texts, so a subcommand renamed here but not
            // there would fall through to the articles request.
            options->list = command->get_name();
            exitCode = Run(*options);
        });
    }
}

void AddConvertHtmlCommand(CLI::App& app, int& exitCode) {
    app.add_subcommand("convert-html", "read HTML on standard input, write its label markup to standard output")
        ->callback([&exitCode] {
            // Stream buffer iterators keep spaces and newlines, which >> would skip. Empty input
            // gives an empty text.
            const std::string html{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
            std::cout << StringExtension::ConvertHtmlTags(html);
            // Flushed before the state is tested, so that a failed write, such as to a full disk,
            // turns into status 1.
            std::cout.flush();
            exitCode = std::cout ? 0 : 1;
        });
}
