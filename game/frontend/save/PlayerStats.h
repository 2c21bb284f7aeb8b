#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class PlayerStats : public Engine::Component {
public:
    void AddPaintFired() {}
    void AddFloorsFilled() {}
    void AddAttempt() {}
    void SetStartTime() {}
    void AddSuccess() {}
    void AddBossBeaten() {}
    void AddFail() {}
    void UpdateUI() {}
    void SetEndTime() {}
};

}  // namespace Ringtower
