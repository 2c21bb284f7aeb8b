#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Engine {
class AudioMixer;
}

namespace Desktop {

// How the window runs a scene.
struct DesktopOptions {
    std::string title = "ringtower";
    // What to do instead when there is no display, said after the reason.
    std::string noDisplayHint = "run with --headless, or in a virtual display: xvfb-run -a ringtower ...";
    // Where the system libraries' chatter and the link handler's output go (LibraryNoise);
    // empty: they stay on the terminal.
    std::string logFile;
    int windowWidth = 540;  // first size of the window; the player may resize it
    int windowHeight = 960;
    int gameWidth = 540;  // the portrait resolution the game lays out in (letterboxed)
    int gameHeight = 960;

    std::optional<std::int64_t> frames;  // stop after this many frames
    std::string screenshotPath;          // write a PNG of the window after the last frame
    std::string dumpTextsPath;           // write the labels the last frame showed (capture/TextDump.h)
    bool stats = false;                  // print CPU time per frame at exit
    std::ostream* statsOut = nullptr;    // where (standard output when null)

    // 0: real time, clamped against stalls. > 0: every frame advances this many seconds, so a
    // run repeats exactly (screenshots, tests).
    double fixedStep = 0;
    double maxFrameSeconds = 0.1;
    // How long a fixed-step frame waits at most for work in flight (FrameHooks::settled); after
    // one such wait in vain the run stops waiting.
    double settleSeconds = 30;
    // Frames per second at most on real time (0: as fast as the machine goes); keeps a window
    // without vertical sync from spinning.
    int maxFps = 60;
    bool vsync = true;
    bool audio = true;
    std::string fontPath;  // empty: the CJK font installed with the game's packages
    // A file of input events played into the window frame by frame (see input/InputScript.h);
    // empty: none. A script that does not parse stops the run with exit code 2 before the
    // window opens.
    std::string inputScript;

    // Colours for pictures the window draws by code, by picture name (a skin's key colours for
    // its shop icon and its background).
    std::vector<std::pair<std::string, std::vector<Engine::Color>>> pictureColours;

    // The mixer whose group volumes (dB) scale the sounds; asked each frame, may give null.
    std::function<const Engine::AudioMixer*()> mixer;
};

// What the window calls on the way.
struct FrameHooks {
    // Advances the game by a frame of the given length (default: scene.Step(seconds)).
    std::function<void(double seconds)> step;
    // After each frame; false ends the run (e.g. an autoplay run that reached its levels).
    std::function<bool(std::int64_t frame)> afterFrame;
    // Asked before each frame of a fixed-step run: false while work the scene started on other
    // threads (a download) is still in flight. The frame waits for it, so a run shows the same
    // at the same frame on a fast machine and on a loaded one.
    std::function<bool()> settled;
    // On the main thread, after a frame in which a link handed to the system's handler could
    // not be opened (no handler, or the handler failed).
    std::function<void()> linkNotOpened;
};

}  // namespace Desktop
