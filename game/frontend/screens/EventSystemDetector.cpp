/*
 * Wires each listed element to this detector once, then records every reported click and lets the
 * subclass react.
 */
#include "game/frontend/screens/EventSystemDetector.h"

#include "game/frontend/screens/EventSystemClickRegister.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void EventSystemDetector::Start() {
    if (registered_) return;
    registered_ = true;
    for (Engine::GameObject* element : clickableObjects) {
        if (!element) continue;
        auto* reg = element->GetComponent<EventSystemClickRegister>();
        // An element that already has a register keeps it and is only pointed here, so listing it
        // twice adds no second one.
        if (!reg) reg = &element->AddComponent<EventSystemClickRegister>();
        reg->detector = this;
    }
}

void EventSystemDetector::SetLastClickedObject(Engine::GameObject* element) {
    // Set before the call, because ObjectClicked reads it.
    lastClickedObject = element;
    ObjectClicked();
}

}  // namespace Ringtower
