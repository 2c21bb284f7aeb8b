#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace Engine {

class RectTransform;

// Something drawn on a canvas: it has a colour and, when raycastTarget is set, takes pointer
// events over its element's rectangle (also when fully transparent).
class Graphic : public Component {
public:
    Graphic() = default;

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Whether the pointer stops here: enabled, active and a raycast target.
    bool IsRaycastTarget() const { return raycastTarget && isActiveAndEnabled(); }

protected:
    explicit Graphic(LayoutRole role) : Component(role) {}
};

}  // namespace Engine
