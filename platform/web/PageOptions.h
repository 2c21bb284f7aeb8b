#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Engine {
class AudioMixer;
}

namespace Web {

// How the page runs a scene on its canvas.
struct PageOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas the game draws on
    int gameWidth = 540;             // the portrait resolution the game lays out in (letterboxed)
    int gameHeight = 960;

    std::optional<std::int64_t> frames;  // stop after this many frames (the last one stays shown)
    // 0: the browser's frame times, clamped against stalls (a tab coming back from the background).
    // > 0: every frame advances this many seconds, so a run repeats exactly.
    double fixedStep = 0;
    double maxFrameSeconds = 0.1;
    // With a fixed step: game frames stepped for each frame drawn (a test's bot plays faster than
    // the browser draws); frames counts the game's.
    int stepsPerFrame = 1;
    bool audio = true;
    std::string fontPath;         // the font file in the page's files
    bool keepFrameTimes = false;  // note each frame's work in milliseconds (frameTimes())

    // Colours for pictures drawn by code, by picture name (see the desktop's options).
    std::vector<std::pair<std::string, std::vector<Engine::Color>>> pictureColours;
    // The mixer whose group volumes (dB) scale the sounds; asked each frame, may give null.
    std::function<const Engine::AudioMixer*()> mixer;
};

// What the page calls on the way.
struct PageHooks {
    // Advances the game by a frame of the given length (default: scene.Step(seconds)).
    std::function<void(double seconds)> step;
    // After each drawn frame; false ends the run (the last frame stays on the canvas).
    std::function<bool(std::int64_t frame)> afterFrame;
    // After a frame in which the browser refused to open a link (a pop-up blocker).
    std::function<void()> linkNotOpened;
};

}  // namespace Web
