/*
 * Tracks awake canvases in a registry keyed by scene address: Awake appends, OnDestroy removes,
 * All reads. Sizes are computed on each call from the scene's screen size and the scaler, so
 * nothing needs refreshing after a resize.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"

namespace Engine {
namespace {
// The canvases awake, by scene (see ProcessWideState).
std::unordered_map<const Scene*, std::vector<Canvas*>>& Registry() {
    static std::unordered_map<const Scene*, std::vector<Canvas*>> byScene;
    return byScene;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All(const Scene& scene) {
    // A scene without canvases gets this shared empty list, so a lookup never adds a registry
    // entry.
    static const std::vector<Canvas*> kNone;
    auto it = Registry().find(&scene);
    return it == Registry().end() ? kNone : it->second;
}

void Canvas::Awake() {
    Registry()[&scene()].push_back(this);
}

void Canvas::OnDestroy() {
    auto it = Registry().find(&scene());
    if (it != Registry().end()) {
        std::erase(it->second, this);
        // Dropping the emptied entry also ends the life of the list that All returned for this
        // scene.
        if (it->second.empty()) Registry().erase(it);
    }
    EventSystem::ForgetObject(gameObject());
}

Vector2 Canvas::pixelSize() const {
    return scene().input().screenSize();
}

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    float k = scaler->ScaleFactorFor(pixelSize());
    // A factor of zero or less becomes 1, which keeps the division in size() meaningful: 1080
    // pixels at factor 2 are 540 units.
    return k > 0 ? k : 1.0f;
}

Vector2 Canvas::size() const {
    return pixelSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so a canvas at any depth above makes this one nested.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace Engine
