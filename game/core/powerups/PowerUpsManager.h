#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class PowerUpsManager : public Engine::Component {
public:
    int SlowMoCount = 0;
    int RapidFireCount = 0;
    void LoadSave(int slowMos, int rapidFires) { SlowMoCount = slowMos; RapidFireCount = rapidFires; }
    void NewSave() {}
    void AwardSlowMos(int value) { SlowMoCount += value; }
    bool TryToBuyPowerUp() { return false; }

};

}  // namespace Ringtower
