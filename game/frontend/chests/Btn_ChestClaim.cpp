/*
 * Sends a click, or a back key press picked up in the per-frame update, to ClaimContents, which
 * closes the pop-up; the reward itself was granted on opening.
 */
#include "game/frontend/chests/Btn_ChestClaim.h"

#include "game/core/registry/Core.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/screens/ScreenManager.h"

namespace Ringtower {

void Btn_ChestClaim::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_ChestClaim::Update() {
    if (Core::ScreenManager->ConsumeBackKey()) OnClick();
}

void Btn_ChestClaim::OnClick() {
    Chests::Opening->ClaimContents();
}

}  // namespace Ringtower
