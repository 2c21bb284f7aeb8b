/*
 * Compares the size frame by frame and looks at the device orientation only after the size has
 * changed; a new orientation is stored and then raised through the static event. The managers
 * share that event, so a live count decides when its listeners are cleared.
 */
#include "centre/core/OrientationManager.h"

#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {

OrientationManager::OnOrientationChangedEvent OrientationManager::OnOrientationChanged;
int OrientationManager::live_ = 0;

void OrientationManager::Awake() {
    ++live_;
}

// Prefers the canvas, then the object's rectangle, then the whole device screen.
Engine::Vector2 OrientationManager::CurrentSize() const {
    if (auto* canvas = GetComponent<Engine::Canvas>()) return canvas->pixelSize();
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        const Engine::Rect r = rect->ScreenRect();
        return {r.width, r.height};
    }
    const auto& device = Engine::Services::device();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

void OrientationManager::Update() {
    const Engine::Vector2 size = CurrentSize();
    // lastSize_ starts at -1, -1, so the first measured size normally counts as a change.
    if (size.x == lastSize_.x && size.y == lastSize_.y) return;
    lastSize_ = size;
    OnRectTransformDimensionsChange();
}

void OrientationManager::OnRectTransformDimensionsChange() {
    const Engine::ScreenOrientation orientation = Engine::Services::device().orientation;
    if (orientation == _orientation) return;
    _orientation = orientation;
    OnOrientationChanged.Invoke(orientation);
}

void OrientationManager::OnDestroy() {
    // The listeners go with the last manager: a second centre removing itself at creation must
    // not take the first one's listener with it.
    if (--live_ == 0) OnOrientationChanged.RemoveAllListeners();
}

}  // namespace VokCenterTool
