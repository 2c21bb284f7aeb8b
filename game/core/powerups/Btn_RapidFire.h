#pragma once
#include "game/core/powerups/PowerUpBase.h"

namespace Ringtower {

// The rapid-fire button: it uses up a power-up, which has no effect on play.
class Btn_RapidFire : public PowerUpBase {
public:
    void PowerUpClicked() override;
};

}  // namespace Ringtower
