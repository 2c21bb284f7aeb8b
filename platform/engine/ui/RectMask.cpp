#include "platform/engine/ui/RectMask.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

Rect RectMask::ClipRect(Vector2 canvasSize) const {
    std::optional<Rect> clip = ClipFor(gameObject(), canvasSize);
    return clip ? *clip : Rect{0, 0, canvasSize.x, canvasSize.y};
}

std::optional<Rect> RectMask::ClipFor(const GameObject& object, Vector2 canvasSize) {
    std::optional<Rect> clip;
    for (const GameObject* o = &object; o; o = o->parent()) {
        // A root canvas covers the screen and ends the element tree: masks on it or outside it
        // clip nothing, as the renderer and the event system see it.
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
        auto* mask = o->GetComponent<RectMask>();
        auto* rt = o->GetComponent<RectTransform>();
        if (mask && mask->enabled() && rt) {
            Rect own = rt->ScreenRect(canvasSize);
            clip = clip ? Rect::Intersection(*clip, own) : own;
        }
    }
    return clip;
}

bool RectMask::Admits(const GameObject& object, Vector2 screenPoint) {
    auto* rt = object.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    const float k = canvas ? canvas->scaleFactor() : 1.0f;
    const Vector2 canvasSize = canvas ? canvas->pixelSize() / k : object.scene().input().screenSize();
    std::optional<Rect> clip = ClipFor(object, canvasSize);
    return !clip || clip->Contains(screenPoint / k);
}

}  // namespace Engine
