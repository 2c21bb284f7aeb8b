/*
 * Pays out a chest when it is opened, not when it is claimed. OpenChest first has PopulateChest
 * fix the gem count and skin in the members that the payout and the pop-up share, then awards,
 * saves and records them. ClaimContents grants nothing more: it refreshes the gem display and
 * swaps the pop-up for the small chest objects.
 */
#include "game/frontend/chests/Chests_Opening.h"

#include <string>

#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/gems/GemManager.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/shop/ShopManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {
void Show(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void Chests_Opening::PopulateChest() {
    numberOfGems = kGemsInChest;
    if (gemCountText) gemCountText->SetText("+" + std::to_string(kGemsInChest));
    thisCharacter = &Variables::Color->GetRandomColorScheme();
    // Asked while the skin may still be locked: once OpenChest has unlocked it, the stamp would be
    // hidden for a new skin too.
    Show(stampOfNewness, !Core::ShopManager->IsItemUnlocked(*thisCharacter));
    if (characterIconImage) characterIconImage->sprite = thisCharacter->ShopIconSprite();
}

void Chests_Opening::OpenChest() {
    PopulateChest();
    // Held until the method returns, so it spans both saves and the chest count below.
    auto together = Core::SaveLoad->SaveTogether();
    Core::GemManager->AwardGems(numberOfGems);
    Core::ShopManager->UnlockItem(*thisCharacter);
    PowerUps::PowerUpsManager->AwardSlowMos(1);
    Core::SaveLoad->SaveGame();
    Core::SaveLoad->SavePlayerData();
    Core::PlayerStats->AddChestOpened();
    Core::AnalyticsManager->OpenChest();
    Core::PlayerStats->UpdateUI();
    Show(chestPopupObj, true);
    Show(chestMiniModelObj, false);
    Show(chestMiniShopObj, false);
}

void Chests_Opening::ClaimContents() {
    Core::GemManager->UpdateUI();
    Show(chestPopupObj, false);
    Show(chestMiniModelObj, true);
    Show(chestMiniShopObj, true);
}

bool Chests_Opening::IsShowingReward() const {
    // False as well when a parent of the pop-up is inactive.
    return chestPopupObj && chestPopupObj->activeInHierarchy();
}

}  // namespace Ringtower
