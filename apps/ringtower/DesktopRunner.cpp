/*
 * Registers the window's own options, names one of them for a run that cannot honour it, and plays
 * the game in a window. Parsing fills a WindowOptions, and RunDesktop takes its own copy,
 * completes it from the shared options and hands it to the window loop. The loop drives a
 * PlaySession through hooks, and the session's summary then helps to decide the exit code. The
 * scene has to exist before the session and has to outlive it.
 */
#include "apps/ringtower/DesktopRunner.h"

#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "apps/arguments/ArgumentRange.h"
#include "apps/ringtower/GameSceneFactory.h"
#include "apps/ringtower/PlaySession.h"
#include "game/autoplay/AutoplayRunner.h"
#include "game/core/registry/Core.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/desktop/RunWindow.h"
#include "platform/store/PreferenceStore.h"

namespace RingtowerApp {
using AppArguments::ArgumentRange;

namespace {
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;
}  // namespace

void AddWindowOptions(CLI::App& app, WindowOptions& out) {
    // The options and callbacks below keep references into `out`, so it must stay alive until the
    // command line has been parsed.
    Desktop::DesktopOptions& d = out.desktop;
    app.add_option("--screenshot", d.screenshotPath, "Write a PNG of the window after the last frame (with --frames)");
    app.add_option("--dump-texts", d.dumpTextsPath,
                   "After the last frame, write the texts it showed to this file (one JSON object a line)");
    app.add_option("--input-script", d.inputScript, "Play the input events of this file (one a line)");
    app.add_flag("--stats", d.stats, "Print the CPU time per frame (mean, 99th percentile) at exit");
    app.add_option_function<std::string>(
        "--window-size",
        [&d](const std::string& v) {
            // The first 'x' splits the text: "540x960" gives "540" and "960", while "540x960x2"
            // leaves "960x2" as the height. Without an 'x' the height is empty.
            const std::size_t x = v.find('x');
            const std::string width = x == std::string::npos ? v : v.substr(0, x);
            const std::string height = x == std::string::npos ? std::string() : v.substr(x + 1);
            // Both parts are checked before either is stored, so a refused value leaves the
            // default size untouched.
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
    // The size is compared with a fresh DesktopOptions, so the default numbers are not repeated
    // here and a changed default needs no edit.
    if (d.windowWidth != Desktop::DesktopOptions{}.windowWidth ||
        d.windowHeight != Desktop::DesktopOptions{}.windowHeight)
        return "--window-size";
    return {};
}

int RunDesktop(const RingtowerOptions& options, WindowOptions window) {
    // The scene comes first because the lines below read process-wide game state, such as the save
    // store and the colour schemes.
    auto game = MakeGameScene(options);
    Desktop::DesktopOptions& d = window.desktop;
    d.frames = options.frames;
    if (!d.screenshotPath.empty()) {
        // Without --frames a screenshot is taken after 120 frames of 1/60 s, which is 2 seconds of
        // game time. A count given by the user is kept.
        d.fixedStep = 1.0 / 60.0;
        if (!d.frames) d.frames = 120;
    }
    // The function itself is passed, not its result, so the mixer is looked up when the window
    // asks for it. It may still be null at this point.
    d.mixer = &PlaySession::Mixer;
    d.pictureColours = PlaySession::PictureColours();
    const Store::PreferenceStore& store = *Ringtower::Core::SaveLoad->store;
    d.logFile = (store.databasePath().parent_path() / "desktop.log").string();

    // The hooks hold this session by reference, so it must outlive RunWindow. Being declared after
    // the scene, it is also destroyed before it.
    PlaySession play(*game, window.autoplay, std::cout);
    // `bounded` is fixed when the hook is made, after the screenshot default above. A screenshot
    // run therefore counts as bounded, and winning the levels asked for does not end it early.
    Desktop::FrameHooks hooks;
    hooks.linkNotOpened = [&play] { play.LinkNotOpened(); };
    hooks.step = [&play](double seconds) { play.Step(seconds); };
    // Without a frame count an autoplay run ends once the levels asked for are won; a run that
    // gives up ends in any case.
    hooks.afterFrame = [&play, bounded = d.frames.has_value()](std::int64_t) { return play.KeepGoing(bounded); };
    int code = Desktop::RunWindow(game->scene(), d, hooks);
    if (play.autoplay()) Ringtower::PrintAutoplaySummary(play.summary(), std::cout);
    // A bot that gave up turns a clean exit into 1, but an error code from the window is passed on
    // unchanged.
    if (code == 0 && !play.summary().gaveUp.empty()) return 1;
    return code;
}

}  // namespace RingtowerApp
