#pragma once
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Letterbox.h"

namespace Render {

// The camera's view: world points to view space (x right, y up, z forward, as the engine's
// camera looks along its +z) and view points to window pixels inside the letterbox.
class ViewProjection {
public:
    struct Lens {
        float fieldOfView = 60;  // vertical, degrees
        float nearPlane = 0.3f;
        float farPlane = 1000;
        bool orthographic = false;
        float orthographicSize = 5;
    };

    ViewProjection(Engine::Vector3 position, Engine::Quaternion rotation, Lens lens, const Letterbox& box);

    Engine::Vector3 ToView(const Engine::Vector3& world) const { return inverse_ * (world - position_); }
    // A view point in front of the near plane to window pixels (x, y) with its depth in z.
    Engine::Vector3 ToWindow(const Engine::Vector3& view) const;
    // Window pixels per world unit at a view depth (for particles).
    float PixelsPerUnit(float depth) const;

    const Engine::Vector3& position() const { return position_; }
    const Lens& lens() const { return lens_; }
    Engine::Vector3 forward() const { return rotation_ * Engine::Vector3{0, 0, 1}; }

private:
    Engine::Vector3 position_;
    Engine::Quaternion rotation_, inverse_;
    Lens lens_;
    Letterbox box_;
    float focal_ = 1, aspect_ = 1;
};

}  // namespace Render
