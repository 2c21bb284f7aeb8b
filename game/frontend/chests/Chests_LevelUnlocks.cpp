/*
 * Tracks the next level milestone as an index into the scene's list and derives the label, the
 * readiness and the start page's chest from it. An index past the end means that no milestone is
 * left.
 */
#include "game/frontend/chests/Chests_LevelUnlocks.h"

#include <string>

#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

// With milestones 5 and 10, indexes 0 and 1 pass, while 2 means that both are claimed.
bool Chests_LevelUnlocks::HasNextThreshold() const {
    return NextIndexToUnlock >= 0 && static_cast<std::size_t>(NextIndexToUnlock) < levelsToUnlockOnComplete.size();
}

void Chests_LevelUnlocks::Load(int index) {
    // A negative index can only come from a damaged record: start the milestones over.
    NextIndexToUnlock = index < 0 ? 0 : index;
    UpdateUI();
}

void Chests_LevelUnlocks::UpdateUI() {
    if (unlockString) {
        if (HasNextThreshold())
            unlockString->SetText(
                "完成关卡 " + std::to_string(levelsToUnlockOnComplete[static_cast<std::size_t>(NextIndexToUnlock)]));
        else
            unlockString->SetText("");
    }
    // The chest's look depends on the same index, so it is refreshed together with the label.
    if (Chests::Manager) Chests::Manager->SetStartScreenChestAnim();
}

bool Chests_LevelUnlocks::IsReadyToUnlock() const {
    if (!HasNextThreshold() || !Levels::Manager) return false;
    // Reaching the number is enough: for a milestone of 10, a CurrentLevel of 10 is ready and 9 is
    // not.
    return Levels::Manager->CurrentLevel >= levelsToUnlockOnComplete[static_cast<std::size_t>(NextIndexToUnlock)];
}

void Chests_LevelUnlocks::CheckIfReadyToUnlock() {
    UpdateUI();
}

void Chests_LevelUnlocks::ChestIsUnlocked() {
    if (!HasNextThreshold()) return;
    // Advanced before OpenChest, which saves the game itself, so that save already sees this
    // milestone as claimed.
    NextIndexToUnlock += 1;
    Chests::Opening->OpenChest();
    // The next milestone may be reached already: at level 12 with milestones 5 and 10, the second
    // chest is ready at once.
    UpdateUI();
    Core::SaveLoad->SaveGame();
}

}  // namespace Ringtower
