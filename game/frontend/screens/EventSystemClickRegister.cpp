/*
 * Forwards a click to the detector, naming its own game object as the one clicked.
 */
#include "game/frontend/screens/EventSystemClickRegister.h"

#include "game/frontend/screens/EventSystemDetector.h"

namespace Ringtower {

void EventSystemClickRegister::OnPointerClick(const Engine::PointerEventData&) {
    if (detector) detector->SetLastClickedObject(&gameObject());
}

}  // namespace Ringtower
