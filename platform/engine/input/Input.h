#pragma once
#include "platform/engine/math/Vector2.h"

namespace Engine {

// Pointer (mouse or first touch) and back-key state for one frame. The host reports raw state
// before a frame; Poll turns it into this frame's edges.
class Input {
public:
    // Host side.
    void SetPointer(bool down, Vector2 screenPosition) {
        rawDown_ = down;
        rawPosition_ = screenPosition;
    }
    void PressBack() { rawBack_ = true; }
    // Wheel movement since the last frame, in wheel steps (positive: away from the user).
    void AddScroll(float steps) { rawScroll_ += steps; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    // Frame side.
    void Poll();
    bool pointerDown() const { return down_; }             // held this frame
    bool pointerBegan() const { return began_; }           // pressed this frame
    bool pointerReleased() const { return released_; }     // released this frame
    Vector2 pointerPosition() const { return position_; }  // pixels, origin bottom-left
    bool backPressed() const { return back_; }
    float scrollDelta() const { return scroll_; }  // wheel steps this frame
    Vector2 screenSize() const { return screenSize_; }

private:
    bool rawDown_ = false, rawBack_ = false;
    Vector2 rawPosition_;
    bool down_ = false, began_ = false, released_ = false, back_ = false;
    Vector2 position_;
    float rawScroll_ = 0, scroll_ = 0;
    Vector2 screenSize_{540, 960};
};

}  // namespace Engine
