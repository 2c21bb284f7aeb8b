/*
 * Passes a press of the rapid-fire button on to the rapid-fire component.
 */
#include "game/core/powerups/Btn_RapidFire.h"

#include "game/core/powerups/RapidFire.h"
#include "game/core/registry/PowerUps.h"

namespace Ringtower {

void Btn_RapidFire::PowerUpClicked() {
    PowerUps::RapidFire->Activate();
}

}  // namespace Ringtower
