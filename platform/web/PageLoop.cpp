/*
 * Runs a scene from the browser's animation frames. The constructor builds the device, renderer
 * and sound, Start registers the callback, and each callback goes through Frame, whose result
 * tells the browser whether to call again. Without WebGL the constructor stops early with error_
 * set and no renderer, which is why Start checks ok() before anything else. Frame counts, the last
 * timestamp and the canvas size are kept in the loop between callbacks.
 */
#include "platform/web/PageLoop.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/desktop/audio/OpenAlAudio.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Services.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Letterbox.h"
#include "platform/web/input/PageInput.h"
#include "platform/web/links/BrowserUrlOpener.h"
#include "platform/web/render/WebGlRenderDevice.h"

namespace Web {

// The renderer is built on the device, so the device is declared before it and destroyed after it.
struct PageLoop::Parts {
    explicit Parts(const PageOptions& o) : device(o.canvas), input(o.canvas) {}

    WebGlRenderDevice device;
    std::unique_ptr<Render::FrameRenderer> frame;
    std::unique_ptr<Desktop::OpenAlAudio> audio;
    PageInput input;
    BrowserUrlOpener links;
    Render::Letterbox box;
};

PageLoop::PageLoop(Engine::Scene& scene, PageOptions options, PageHooks hooks)
    : scene_(scene), options_(std::move(options)), hooks_(std::move(hooks)), parts_(std::make_unique<Parts>(options_)) {
    if (!parts_->device.ok()) {
        error_ = "this browser gives the page no WebGL";
        return;
    }
    scene.input().SetScreenSize({static_cast<float>(options_.gameWidth), static_cast<float>(options_.gameHeight)});
    Engine::Services::device().SetScreenSize(options_.gameWidth, options_.gameHeight);
    // CSS pixels are 96 to the inch by definition.
    Engine::Services::device().dpi = static_cast<float>(96 * emscripten_get_device_pixel_ratio());
    parts_->frame = std::make_unique<Render::FrameRenderer>(parts_->device, options_.fontPath);
    for (const auto& [name, colours] : options_.pictureColours) parts_->frame->pictures().SetPalette(name, colours);
    if (options_.audio) {
        parts_->audio = std::make_unique<Desktop::OpenAlAudio>();
        // Prepare needs the scene's sound sources before the first draw, so the index is built
        // here.
        parts_->frame->index().Rebuild(scene);
        parts_->audio->Prepare(parts_->frame->index().audioSources());
    }
    if (!hooks_.step) hooks_.step = [&scene](double s) { scene.Step(s); };
}

PageLoop::~PageLoop() = default;

bool PageLoop::ok() const {
    return error_.empty();
}

void PageLoop::Start() {
    if (!ok()) return;
    Layout();
    emscripten_request_animation_frame_loop(&PageLoop::OnAnimationFrame, this);
}

int PageLoop::OnAnimationFrame(double timeMs, void* self) {
    return static_cast<PageLoop*>(self)->Frame(timeMs) ? EM_TRUE : EM_FALSE;
}

// The canvas fills what the page's style gives it; its drawing buffer has a pixel for each of
// the screen's.
void PageLoop::Layout() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it, even to the same size, so this happens on a change only.
    // A 360 by 640 CSS box at ratio 3 gives 1080 by 1920.
    if (w != canvasWidth_ || h != canvasHeight_) {
        emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
        canvasWidth_ = w;
        canvasHeight_ = h;
        parts_->box = Render::Letterbox::Fit(w, h, options_.gameWidth, options_.gameHeight);
    }
    // Taken from the rounded width, not the ratio, so input matches the real buffer. A canvas with
    // no width gets 1 instead of a division by zero.
    parts_->input.SetLayout(parts_->box, cssW > 0 ? static_cast<float>(w / cssW) : 1.0f);
}

bool PageLoop::Frame(double timeMs) {
    const double start = emscripten_get_now();
    Layout();
    // A negative lastMs_ marks the first frame, which has no earlier time to measure from.
    double dt = lastMs_ < 0 ? 1.0 / 60.0 : (timeMs - lastMs_) / 1000.0;
    lastMs_ = timeMs;
    if (options_.fixedStep > 0) dt = options_.fixedStep;
    // After five seconds in the background the game moves on by maxFrameSeconds, 0.1 by default,
    // not by 5.
    if (dt > options_.maxFrameSeconds) dt = options_.maxFrameSeconds;
    std::int64_t steps = options_.fixedStep > 0 ? std::max(1, options_.stepsPerFrame) : 1;
    // With a limit of 100, 98 frames done and 4 steps asked for, 2 are run.
    if (options_.frames) steps = std::min(steps, *options_.frames - frames_);
    const double stepStart = emscripten_get_now();
    // Input is taken anew for each step, so queued presses are spread over the game's frames, not
    // the drawn ones.
    for (std::int64_t i = 0; i < steps; ++i) {
        parts_->input.BeginFrame(scene_.input());
        hooks_.step(dt);
        if (scene_.input().pointerBegan()) ++presses_;
        ++frames_;
    }
    const double stepMs = emscripten_get_now() - stepStart;
    // The count is taken once after all steps, so several refused links in one drawn frame give
    // one call.
    if (parts_->links.TakeFailures() > 0 && hooks_.linkNotOpened) hooks_.linkNotOpened();
    // A step hook may change elements after the scene's own frame: draw them laid out.
    scene_.RunLayout();
    parts_->frame->Draw(scene_, parts_->box);
    if (parts_->audio)
        parts_->audio->Sync(parts_->frame->index().audioSources(), options_.mixer ? options_.mixer() : nullptr);
    bool go = !(options_.frames && frames_ >= *options_.frames);
    // The hook runs on the last frame too, and can end the run but not prolong it.
    if (hooks_.afterFrame && !hooks_.afterFrame(frames_)) go = false;
    if (options_.keepFrameTimes) frameTimes_.push_back({static_cast<int>(steps), stepMs, emscripten_get_now() - start});
    stopped_ = !go;
    return go;
}

}  // namespace Web
