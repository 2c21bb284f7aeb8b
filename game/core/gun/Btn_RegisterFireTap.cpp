/*
 * Turns a press into one tap, then ignores presses until Release() re-arms it.
 */
#include "game/core/gun/Btn_RegisterFireTap.h"

#include "game/core/gun/PlayerInput.h"
#include "game/core/registry/Core.h"

namespace Ringtower {

void Btn_RegisterFireTap::Press() {
    if (!isClick) return;
    isClick = false;
    Core::PlayerInput->RegisterTap();
}

}  // namespace Ringtower
