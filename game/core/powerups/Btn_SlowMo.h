#pragma once
#include "game/core/powerups/PowerUpBase.h"

namespace Ringtower {

// The slow-motion button: turns slow motion on, or off again (given back) on a second press.
class Btn_SlowMo : public PowerUpBase {
public:
    void PowerUpClicked() override;
};

}  // namespace Ringtower
