#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/handlers/IPointerDownHandler.h"
#include "platform/engine/ui/handlers/IPointerUpHandler.h"

namespace Ringtower {

// The play area of the game screen: each press gives one tap, however long it is held; the next
// tap needs a release first.
class Btn_RegisterFireTap : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler {
public:
    bool isClick = true;

    void OnPointerDown(const Engine::PointerEventData&) override { Press(); }
    void OnPointerUp(const Engine::PointerEventData&) override { Release(); }

    // The same entry points without an event system (a host or a bot that taps directly).
    void Press();
    void Release() { isClick = true; }
};

}  // namespace Ringtower
