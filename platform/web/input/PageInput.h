#pragma once
#include <string>

#include "platform/desktop/input/PointerQueue.h"
#include "platform/render/Letterbox.h"

namespace Engine {
class Input;
}

namespace Web {

// Turns the page's events into the engine's input: the left mouse button or the latest finger down
// on the canvas is the pointer (CSS pixels mapped through the canvas's drawing scale and the
// letterbox to game pixels). A finger that comes down while another is the pointer lifts that
// one first, so each finger's touch is a press of its own (two thumbs tapping in turn both
// fire); the earlier finger is then ignored until it lifts. Escape and the browser's
// back (a history entry of the page's own) are the back key. A touch the browser cancels (a
// system gesture took it) lifts the pointer away from the screen, so it clicks nothing; so does
// the page losing focus or being hidden. The first press also unlocks the page's sound, which
// browsers allow only from a user's gesture.
class PageInput {
public:
    explicit PageInput(std::string canvas);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Where the picture sits on the canvas and how many canvas pixels a CSS pixel is.
    void SetLayout(const Render::Letterbox& box, float canvasPerCss) {
        box_ = box;
        scale_ = canvasPerCss;
    }
    // Hands this frame's pointer and back presses to the engine.
    void BeginFrame(Engine::Input& input);

    // For the event callbacks.
    void Press(float cssX, float cssY);
    void Move(float cssX, float cssY);
    void Release(float cssX, float cssY);
    void Cancel();
    void Back() { ++backs_; }
    // Makes the finger the pointer, lifting the one before (where it was).
    void TakeTouch(int id);
    bool IsTouch(int id) const { return touch_ == id; }
    void EndTouch() { touch_ = -1; }
    bool mouseDown = false;  // the left button went down on the canvas and is held

private:
    Engine::Vector2 Map(float cssX, float cssY, bool* inside = nullptr) const;

    std::string canvas_;
    Desktop::PointerQueue pointer_;
    Render::Letterbox box_;
    float scale_ = 1;
    int touch_ = -1;               // the finger that is the pointer
    float lastX_ = 0, lastY_ = 0;  // where the pointer was last, CSS pixels
    int backs_ = 0;
};

}  // namespace Web
