/*
 * Takes view-space points to window pixels by a perspective or orthographic scale fitted to the
 * letterbox, from factors worked out once in the constructor.
 */
#include "platform/render/ViewProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Render {

ViewProjection::ViewProjection(Engine::Vector3 position, Engine::Quaternion rotation, Lens lens, const Letterbox& box)
    : position_(position), rotation_(rotation.Normalized()), inverse_(rotation_.Inverse()), lens_(lens), box_(box) {
    float fov = std::clamp(lens.fieldOfView, 1.0f, 179.0f) * std::numbers::pi_v<float> / 180.0f;
    focal_ = 1.0f / std::tan(fov * 0.5f);
    aspect_ = static_cast<float>(box.width) / static_cast<float>(std::max(1, box.height));
    lens_.nearPlane = std::max(lens.nearPlane, 1e-3f);
}

Engine::Vector3 ViewProjection::ToWindow(const Engine::Vector3& v) const {
    float nx, ny;
    if (lens_.orthographic) {
        float s = std::max(lens_.orthographicSize, 1e-3f);
        nx = v.x / (s * aspect_);
        ny = v.y / s;
    } else {
        // Depths nearer than the near plane are raised to it, so the division never meets zero or
        // a negative z; the returned z stays as it was.
        float z = std::max(v.z, lens_.nearPlane);
        nx = v.x * focal_ / (aspect_ * z);
        ny = v.y * focal_ / z;
    }
    // Window y runs downward, hence 1 - ny: ny = 1 lands on box.y, the top edge, and ny = -1 on
    // the bottom edge.
    return {static_cast<float>(box_.x) + (nx + 1) * 0.5f * static_cast<float>(box_.width),
            static_cast<float>(box_.y) + (1 - ny) * 0.5f * static_cast<float>(box_.height), v.z};
}

float ViewProjection::PixelsPerUnit(float depth) const {
    if (lens_.orthographic) return static_cast<float>(box_.height) * 0.5f / std::max(lens_.orthographicSize, 1e-3f);
    return static_cast<float>(box_.height) * 0.5f * focal_ / std::max(depth, lens_.nearPlane);
}

}  // namespace Render
