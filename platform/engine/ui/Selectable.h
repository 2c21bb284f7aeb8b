#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/handlers/IPointerDownHandler.h"
#include "platform/engine/ui/handlers/IPointerUpHandler.h"

namespace Engine {

class Graphic;

// Base of the controls a player can press. A control that is not interactable still stops the
// pointer (it covers what lies below) but does nothing.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // what the drawing side tints by state; may be null

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace Engine
