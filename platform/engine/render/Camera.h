#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace Engine {

// The view the drawing side renders from: its object's world position and rotation, looking
// along the object's forward (+z) axis.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();
};

}  // namespace Engine
