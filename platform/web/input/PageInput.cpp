/*
 * Turns browser events into one pointer and a count of back presses. The listeners call into a
 * PageInput between frames; it queues what they report until BeginFrame passes it to the engine,
 * once for each game step. The object's own address is registered with the browser, so it must
 * stay in place until its destructor has taken the listeners off. mouseDown and touch_ record who
 * holds the pointer, and events from anyone else are dropped.
 */
#include "platform/web/input/PageInput.h"

#include <cstring>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/engine/input/Input.h"

namespace Web {
namespace {

// Far off the screen: a pointer lifted here is over no button.
constexpr Engine::Vector2 kNowhere{-100000, -100000};

// Must be called from inside an event handler, since the browser wants a user's gesture. Does
// nothing when there is no OpenAL context or it already runs.
void ResumeSound() {
    // Emscripten's OpenAL plays through a Web Audio context, which starts suspended.
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state != 'running')
            AL.currentCtx.audioCtx.resume();
    });
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& in = *static_cast<PageInput*>(data);
    // A move reports no button change, so the left-button test applies to presses and releases
    // only.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            ResumeSound();
            in.mouseDown = true;
            in.Press(x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // The press began off the canvas or was cancelled, so there is nothing to lift.
            if (!in.mouseDown) return EM_FALSE;
            in.mouseDown = false;
            in.Release(x, y);
            return EM_TRUE;
        default:
            if (in.mouseDown) in.Move(x, y);
            return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& in = *static_cast<PageInput*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event.
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            ResumeSound();
            // Before Press, because it lifts the earlier finger at the last position, which Press
            // overwrites.
            in.TakeTouch(t.identifier);
            in.Press(x, y);
        } else if (in.IsTouch(t.identifier)) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                in.Move(x, y);
            } else {
                // Cleared first, so the next finger's TakeTouch does not lift this one a second
                // time.
                in.EndTouch();
                if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                    in.Release(x, y);
                else
                    in.Cancel();
            }
        }
    }
    // Handled here: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto& in = *static_cast<PageInput*>(data);
    ResumeSound();
    // Key repeat is skipped, so holding Escape counts as one back press.
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
    in.Back();
    return EM_TRUE;
}

// The release may never reach a page that has lost focus or is hidden, so the pointer is lifted
// now.
EM_BOOL OnLeave(int, const void*, void* data) {
    static_cast<PageInput*>(data)->Cancel();
    return EM_FALSE;
}

EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* data) {
    return OnLeave(type, e, data);
}

EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* data) {
    if (!e->hidden) return EM_FALSE;
    return OnLeave(type, e, data);
}

// Hands the page's events to `input`, or (null) stops them.
void Listen(const char* canvas, PageInput* input) {
    // Registering a null callback removes the earlier one.
    const bool on = input != nullptr;
    emscripten_set_mousedown_callback(canvas, input, true, on ? OnMouse : nullptr);
    // Released or moved anywhere: a drag may leave the canvas.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, true, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, true, on ? OnMouse : nullptr);
    emscripten_set_touchstart_callback(canvas, input, true, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, input, true, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, input, true, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, input, true, on ? OnTouch : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, true, on ? OnKey : nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, true, on ? OnBlur : nullptr);
    emscripten_set_visibilitychange_callback(input, true, on ? OnVisibility : nullptr);
}

}  // namespace

PageInput::PageInput(std::string canvas) : canvas_(std::move(canvas)) {
    Listen(canvas_.c_str(), this);
    // The browser's back (a button, a swipe) leaves the page's own history entry: it is the
    // game's back, and the entry is put back for the next one.
    EM_ASM(
        {
            if (!Module.ringtowerHistory) {
                // The listener is added once per page and looks up Module.ringtowerBack at each
                // event, so a later PageInput takes over without adding a second listener.
                Module.ringtowerHistory = true;
                history.pushState({ringtower : true}, "");
                addEventListener(
                    'popstate', function() {
                        history.pushState({ringtower : true}, "");
                        if (Module.ringtowerBack) Module.ringtowerBack();
                    });
            }
            Module.ringtowerBack = function() {
                _web_page_back($0);
            };
        },
        this);
}

// The popstate listener stays on the page; with ringtowerBack null it no longer calls into this
// object.
PageInput::~PageInput() {
    Listen(canvas_.c_str(), nullptr);
    EM_ASM({ Module.ringtowerBack = null; });
}

// At scale 2 a CSS point (100, 50) is canvas pixel (200, 100), which the letterbox then turns into
// game pixels.
Engine::Vector2 PageInput::Map(float cssX, float cssY, bool* inside) const {
    Engine::Vector2 g;
    bool in = box_.WindowToGame(cssX * scale_, cssY * scale_, g);
    if (inside) *inside = in;
    return g;
}

void PageInput::Press(float cssX, float cssY) {
    lastX_ = cssX;
    lastY_ = cssY;
    bool inside = false;
    const Engine::Vector2 p = Map(cssX, cssY, &inside);
    if (inside) pointer_.Press(p);  // a press on the bars is no touch
}

void PageInput::Move(float cssX, float cssY) {
    lastX_ = cssX;
    lastY_ = cssY;
    // Not tested for being inside, so a drag goes on over the bars.
    pointer_.Move(Map(cssX, cssY));
}

void PageInput::Release(float cssX, float cssY) {
    pointer_.Release(Map(cssX, cssY));
}

// Both holders are cleared, so a mouseup or touchend that still arrives for this press is ignored.
void PageInput::Cancel() {
    touch_ = -1;
    mouseDown = false;
    // Whatever waits still gets its frames; the lift itself happens off the screen.
    pointer_.Release(kNowhere);
}

// With finger 1 at (50, 80), finger 2 coming down releases the pointer at (50, 80) and takes its
// place; finger 1's later events fail IsTouch.
void PageInput::TakeTouch(int id) {
    if (touch_ >= 0) Release(lastX_, lastY_);
    touch_ = id;
}

void PageInput::BeginFrame(Engine::Input& input) {
    const Desktop::PointerQueue::State s = pointer_.TakeFrame();
    input.SetPointer(s.down, s.position);
    // Drains the count: two backs since the last step become two calls in this one.
    for (; backs_ > 0; --backs_) input.PressBack();
}

}  // namespace Web

// C linkage and KEEPALIVE keep this callable from the page's script as _web_page_back.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_back(Web::PageInput* input) {
    input->Back();
}
