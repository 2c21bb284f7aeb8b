#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/PageOptions.h"

namespace Engine {
class Scene;
}

namespace Web {

// Runs a scene on the page's canvas, a frame on each of the browser's animation frames, in the
// desktop window's order: input, step, layout, drawing, sound. Feeds the scene's input (mouse,
// touch, Escape and the browser's back), sizes the canvas to its CSS size times the device pixel
// ratio and letterboxes the portrait picture in it, draws through WebGL, plays the sounds through
// Web Audio and opens links in the browser. Returns from Start at once: the browser calls the
// frames, so the loop (and the scene) must outlive main.
class PageLoop {
public:
    PageLoop(Engine::Scene& scene, PageOptions options, PageHooks hooks = {});
    ~PageLoop();
    PageLoop(const PageLoop&) = delete;
    PageLoop& operator=(const PageLoop&) = delete;

    // False when the canvas has no WebGL; error() says so and Start does nothing.
    bool ok() const;
    const std::string& error() const { return error_; }
    void Start();

    std::int64_t frames() const { return frames_; }
    // Presses of the pointer the game has seen (each finger's, the mouse's).
    std::int64_t presses() const { return presses_; }
    bool stopped() const { return stopped_; }
    // What each drawn frame took (with PageOptions::keepFrameTimes): its game steps, the
    // milliseconds they took, and the milliseconds of the whole frame's work.
    struct FrameTime {
        int steps = 0;
        double stepMs = 0, totalMs = 0;
    };
    const std::vector<FrameTime>& frameTimes() const { return frameTimes_; }

private:
    struct Parts;
    static int OnAnimationFrame(double timeMs, void* self);
    bool Frame(double timeMs);
    void Layout();

    Engine::Scene& scene_;
    PageOptions options_;
    PageHooks hooks_;
    std::unique_ptr<Parts> parts_;
    std::string error_;
    std::int64_t frames_ = 0;
    std::int64_t presses_ = 0;
    double lastMs_ = -1;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    bool stopped_ = false;
    std::vector<FrameTime> frameTimes_;
};

}  // namespace Web
