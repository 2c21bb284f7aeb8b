/*
 * Passes a tap to the gun while canFire is set, otherwise drops it.
 */
#include "game/core/gun/PlayerInput.h"

#include "game/core/gun/PaintGun.h"
#include "game/core/registry/Core.h"

namespace Ringtower {

void PlayerInput::RegisterTap() {
    if (canFire) Core::PaintGun->FireGun();
}

}  // namespace Ringtower
