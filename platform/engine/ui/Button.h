#pragma once
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"

namespace Engine {

// A pressable control: a click while interactable runs the onClick listeners.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override { Press(); }
    // Runs the listeners as a click would; false when the button is not interactable.
    bool Press() {
        if (!IsInteractable()) return false;
        onClick.Invoke();
        return true;
    }
};

}  // namespace Engine
