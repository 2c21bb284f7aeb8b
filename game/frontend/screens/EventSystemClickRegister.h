#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"

namespace Ringtower {

class EventSystemDetector;

// Sits on a pop-up's element and passes its clicks to the pop-up.
class EventSystemClickRegister : public Engine::Component, public Engine::IPointerClickHandler {
public:
    EventSystemDetector* detector = nullptr;

    void OnPointerClick(const Engine::PointerEventData& data) override;
};

}  // namespace Ringtower
