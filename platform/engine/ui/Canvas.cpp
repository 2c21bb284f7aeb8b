#include "platform/engine/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"

namespace Engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::Awake() {
    Registry().push_back(this);
}

void Canvas::OnDestroy() {
    std::erase(Registry(), this);
    EventSystem::ForgetObject(gameObject());
}

Vector2 Canvas::pixelSize() const {
    return scene().input().screenSize();
}

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    float k = scaler->ScaleFactorFor(pixelSize());
    return k > 0 ? k : 1.0f;
}

Vector2 Canvas::size() const {
    return pixelSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace Engine
