/*
 * Makes the start page's chest and its ready marker reflect whether a level-unlock chest can be
 * claimed.
 */
#include "game/frontend/chests/Chests_Manager.h"

#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/AnimationPlayer.h"

namespace Ringtower {

void Chests_Manager::SetStartScreenChestAnim() {
    // An unfilled LevelUnlock slot counts as not ready, which selects the still clip.
    const bool ready = Chests::LevelUnlock && Chests::LevelUnlock->IsReadyToUnlock();
    if (startScreenReadyObj) startScreenReadyObj->SetActive(ready);
    if (!startScreenChestAnimation) return;
    auto clip = ready ? chestShakeAnimClip : chestStillAnimClip;
    // A clip left unset starts nothing.
    if (clip) startScreenChestAnimation->Play(clip);
}

}  // namespace Ringtower
