#pragma once
#include <optional>
#include <string>

#include "apps/ringtower/RingtowerOptions.h"
#include "game/autoplay/AutoplayOptions.h"
#include "platform/desktop/DesktopOptions.h"

namespace CLI {
class App;
}

namespace RingtowerApp {

// What the window adds to the shared options.
struct WindowOptions {
    Desktop::DesktopOptions desktop;
    std::optional<Ringtower::AutoplayOptions> autoplay;  // the bot plays in the window
};

// --screenshot FILE, --stats, --window-size WxH, --no-audio, --no-vsync, --fps N.
void AddWindowOptions(CLI::App& app, WindowOptions& out);

// The first option given that only the window can honour (--screenshot, --input-script,
// --window-size), for a headless run to refuse rather than ignore; empty when there is none.
std::string WindowOnlyOption(const WindowOptions& window);

// Runs the game in a window; returns the exit code. The shared options (seed, data and
// content folders, video answers, --frames) mean what they mean headless. With a screenshot
// asked for, every frame advances 1/60 s so that N frames show the same moment every run.
int RunDesktop(const RingtowerOptions& options, WindowOptions window);

}  // namespace RingtowerApp
