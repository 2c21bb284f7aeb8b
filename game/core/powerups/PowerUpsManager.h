#pragma once
#include "game/core/powerups/PowerUpsManagerTuning.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

class Btn_RapidFire;
class Btn_SlowMo;
class PowerUpBase;

// The two power-up counts (part of the saved game record) and their buttons.
class PowerUpsManager : public Engine::Component, public PowerUpsManagerTuning {
public:
    // Scene fields.
    Btn_SlowMo* btnSlowMo = nullptr;
    Btn_RapidFire* btnRapidFire = nullptr;

    int SlowMoCount = 0;
    int RapidFireCount = 0;

    static constexpr int kSlowMoPrice = 150;  // gems for a pack of slow motions
    static constexpr int kSlowMosPerPurchase = 3;

    bool IsAnyActive() const;
    void NewSave();
    void LoadSave(int slowMos, int rapidFires);
    void Setup();
    int TryToUsePowerUp(PowerUpBase* power);
    bool TryToBuyPowerUp();
    void AwardSlowMos(int value);
};

}  // namespace Ringtower
