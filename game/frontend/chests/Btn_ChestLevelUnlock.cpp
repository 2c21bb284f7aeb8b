/*
 * Hands a click to Chests_LevelUnlocks, which moves on to the next milestone and opens the chest.
 */
#include "game/frontend/chests/Btn_ChestLevelUnlock.h"

#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"

namespace Ringtower {

void Btn_ChestLevelUnlock::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_ChestLevelUnlock::OnClick() {
    Chests::LevelUnlock->ChestIsUnlocked();
}

}  // namespace Ringtower
