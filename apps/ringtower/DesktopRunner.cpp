#include "apps/ringtower/DesktopRunner.h"

#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "apps/arguments/ArgumentRange.h"
#include "apps/ringtower/GameSceneFactory.h"
#include "apps/ringtower/SaveReport.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayRunner.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/PreferenceStore.h"

namespace RingtowerApp {
using AppArguments::ArgumentRange;

namespace {
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// A band across the top of the window with a short notice in the game's language, for a few
// seconds. The window adds it over the game's screens: the game itself says nothing about its
// saves or the links it hands on.
class WindowNotice {
public:
    static constexpr double kSeconds = 8;

    explicit WindowNotice(Ringtower::GameScene& game) {
        Engine::Scene& scene = game.scene();
        band_ = &scene.CreateObject("WindowNotice", game.context().canvas);
        auto& rt = band_->AddComponent<Engine::RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 150};
        auto& back = band_->AddComponent<Engine::Image>();
        back.color = {0.55f, 0.08f, 0.08f, 0.92f};
        back.raycastTarget = false;
        Engine::GameObject& label = scene.CreateObject("Label", band_);
        label.AddComponent<Engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
        text_ = &label.AddComponent<Engine::Text>();
        text_->fontSize = 52;
        text_->color = Engine::Color::White();
        text_->alignment = Engine::TextAnchor::MiddleCenter;
        text_->raycastTarget = false;
        band_->SetActive(false);
    }

    void Show(const std::string& text) {
        text_->SetText(text);
        shownFor_ = 0;
        band_->SetActive(true);
    }
    bool showing() const { return band_->activeSelf(); }

    // After each frame: hides the band once its time is up.
    void Update(double seconds) {
        if (band_->activeSelf() && (shownFor_ += seconds) >= kSeconds) band_->SetActive(false);
    }

private:
    Engine::GameObject* band_ = nullptr;
    Engine::Text* text_ = nullptr;
    double shownFor_ = 0;
};

// Says once, in the window and on the terminal, that the progress cannot be saved.
class SaveNotice {
public:
    // "Progress cannot be saved": the game's own texts are Chinese.
    static constexpr const char* kText = "无法保存进度";

    SaveNotice(WindowNotice& band, const Store::PreferenceStore& store) : band_(band), report_(store) {}

    void Update() {
        if (shown_ || band_.showing()) return;
        std::string why = report_.AtStart();
        if (why.empty()) why = report_.Summary();
        if (why.empty()) return;
        shown_ = true;
        band_.Show(kText);
        std::cerr << "ringtower: " << why << "\n";
    }

private:
    WindowNotice& band_;
    SaveReport report_;
    bool shown_ = false;
};

}  // namespace

void AddWindowOptions(CLI::App& app, WindowOptions& out) {
    Desktop::DesktopOptions& d = out.desktop;
    app.add_option("--screenshot", d.screenshotPath, "Write a PNG of the window after the last frame (with --frames)");
    app.add_option("--dump-texts", d.dumpTextsPath,
                   "After the last frame, write the texts it showed to this file (one JSON object a line)");
    app.add_option("--input-script", d.inputScript, "Play the input events of this file (one a line)");
    app.add_flag("--stats", d.stats, "Print the CPU time per frame (mean, 99th percentile) at exit");
    app.add_option_function<std::string>(
        "--window-size",
        [&d](const std::string& v) {
            const std::size_t x = v.find('x');
            const std::string width = x == std::string::npos ? v : v.substr(0, x);
            const std::string height = x == std::string::npos ? std::string() : v.substr(x + 1);
            if (!ArgumentRange::CheckWhole(width, kMinWindowSide, kMaxWindowSide).empty() ||
                !ArgumentRange::CheckWhole(height, kMinWindowSide, kMaxWindowSide).empty())
                throw CLI::ValidationError("--window-size", "must be WIDTHxHEIGHT, each a whole number from " +
                                                                std::to_string(kMinWindowSide) + " to " +
                                                                std::to_string(kMaxWindowSide) + ", e.g. 540x960");
            d.windowWidth = std::stoi(width);
            d.windowHeight = std::stoi(height);
        },
        "First size of the window, WIDTHxHEIGHT (default 540x960)");
    app.add_flag_callback(
        "--no-audio", [&d] { d.audio = false; }, "Play no sound");
    app.add_flag_callback(
        "--no-vsync", [&d] { d.vsync = false; }, "Do not wait for the screen's refresh");
    app.add_option("--fps", d.maxFps, "Frames per second at most (0: no limit; default 60)")
        ->check(ArgumentRange::Whole(0, 1000));
}

std::string WindowOnlyOption(const WindowOptions& window) {
    const Desktop::DesktopOptions& d = window.desktop;
    if (!d.screenshotPath.empty()) return "--screenshot";
    if (!d.inputScript.empty()) return "--input-script";
    if (d.windowWidth != Desktop::DesktopOptions{}.windowWidth ||
        d.windowHeight != Desktop::DesktopOptions{}.windowHeight)
        return "--window-size";
    return {};
}

int RunDesktop(const RingtowerOptions& options, WindowOptions window) {
    auto game = MakeGameScene(options);
    Desktop::DesktopOptions& d = window.desktop;
    d.frames = options.frames;
    if (!d.screenshotPath.empty()) {
        d.fixedStep = 1.0 / 60.0;
        if (!d.frames) d.frames = 120;
    }
    d.mixer = [] {
        return Ringtower::AudioManager::Settings ? Ringtower::AudioManager::Settings->masterMixer : nullptr;
    };
    // Skins bring their own colours to their shop icons and backgrounds.
    if (Ringtower::Variables::Color)
        for (const Ringtower::ColorScheme& s : Ringtower::Variables::Color->AllColorSchemes()) {
            d.pictureColours.emplace_back(s.ShopIconSprite(), s.ColorList());
            d.pictureColours.emplace_back(s.BackgroundTexture(), s.ColorList());
        }

    Desktop::FrameHooks hooks;
    WindowNotice band(*game);
    SaveNotice saves(band, *Ringtower::Core::SaveLoad->store);
    // "The link could not be opened".
    hooks.linkNotOpened = [&band] { band.Show("无法打开链接"); };
    const Store::PreferenceStore& store = *Ringtower::Core::SaveLoad->store;
    d.logFile = (store.databasePath().parent_path() / "desktop.log").string();
    auto notices = [&](double seconds) {
        band.Update(seconds);
        saves.Update();
    };
    std::unique_ptr<Ringtower::AutoplayBot> bot;
    Ringtower::AutoplaySummary summary;
    int levels = 0;
    if (window.autoplay) {
        bot = std::make_unique<Ringtower::AutoplayBot>(*game, *window.autoplay);
        levels = window.autoplay->levels;
        hooks.step = [&](double seconds) {
            bot->BeforeFrame();
            game->Step(seconds);
            ++summary.frames;
            ++summary.framesSinceWin;
            if (bot->AfterFrame()) {
                const Ringtower::AutoplayGame& g = bot->lastGame();
                Ringtower::PrintAutoplayGame(g, std::cout);
                Ringtower::CountAutoplayGame(summary, g, levels);
            }
            Ringtower::AutoplayGivesUp(summary, *window.autoplay);
            notices(seconds);
        };
        // Without a frame count the run ends once the levels asked for are won; a run that gives
        // up ends in any case.
        hooks.afterFrame = [&, bounded = d.frames.has_value()](std::int64_t) {
            return summary.gaveUp.empty() && (bounded || !summary.reachedLevels);
        };
    } else {
        hooks.step = [&](double seconds) {
            game->Step(seconds);
            notices(seconds);
        };
    }
    int code = Desktop::RunWindow(game->scene(), d, hooks);
    if (bot) Ringtower::PrintAutoplaySummary(summary, std::cout);
    if (code == 0 && !summary.gaveUp.empty()) return 1;
    return code;
}

}  // namespace RingtowerApp
