#pragma once
#include "platform/engine/math/Vector2.h"

namespace Engine {

class GameObject;

// What a pointer handler is told: positions in screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;       // now
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous frame
    bool dragging = false;  // moved past the drag threshold since the press
    bool eligibleForClick = false;
    GameObject* pointerPress = nullptr;           // object that took the press (down or click handler)
    GameObject* pointerDrag = nullptr;            // object that takes drag events
    GameObject* pointerCurrentRaycast = nullptr;  // top-most raycast target under the pointer at the last test
};

}  // namespace Engine
