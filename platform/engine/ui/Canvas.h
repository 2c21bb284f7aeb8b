#pragma once
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/RaycastTargets.h"

namespace Engine {

// The root of a screen element tree; it covers the whole screen. A canvas inside another one is
// just part of its parent's tree. Between canvases, a higher sortingOrder draws (and takes
// pointer events) on top; on equal order the one created later.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit: the CanvasScaler's factor on this object, else 1.
    float scaleFactor() const;
    // The screen in pixels, as the host reports it to the scene's input.
    Vector2 pixelSize() const;
    // The screen in canvas units: pixelSize / scaleFactor.
    Vector2 size() const;
    bool isRootCanvas() const;
    // What the pointer can reach on it, kept between hit tests (see RaycastTargets).
    RaycastTargets& raycastTargets() const { return raycastTargets_; }

    // Every canvas awake in a scene, in creation order (its event system and the renderer walk
    // them). Each scene has its own: a second scene's canvases never take the first one's input.
    static const std::vector<Canvas*>& All(const Scene& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    mutable RaycastTargets raycastTargets_;
};

}  // namespace Engine
