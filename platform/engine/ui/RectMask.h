#pragma once
#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Rect.h"

namespace Engine {

class GameObject;

// Clips its object's element tree to the object's rectangle: what lies outside is neither drawn
// nor reached by the pointer (a scroll area's viewport keeps scrolled-away content from showing
// or taking presses over the bars around it). A mask inside another one clips to the part both
// rectangles share. Disabling the component turns the clipping off; on a root canvas, which
// covers the screen anyway, it does nothing.
class RectMask : public Component {
public:
    // The area this mask lets through, in the root canvas' units (see RectTransform::ScreenRect):
    // its own rectangle cut by every enabled mask above it.
    Rect ClipRect(Vector2 canvasSize) const;

    // The area the enabled masks on an object and on its ancestors leave to it, in the root
    // canvas' units; nullopt when no mask applies.
    static std::optional<Rect> ClipFor(const GameObject& object, Vector2 canvasSize);
    // Whether a screen point (pixels, origin bottom-left) lies inside every enabled mask on and
    // above the object.
    static bool Admits(const GameObject& object, Vector2 screenPoint);
};

}  // namespace Engine
