/*
 * Keeps one skin's unlocked, active and selected-once flags and switches its lock, tick and badge.
 * Setup resets the item, the load methods replay a saved entry, and a click selects an unlocked
 * skin. Selecting applies the colour scheme and then reports to the shop manager, which clears the
 * other items and saves.
 */
#include "game/frontend/shop/ShopItem.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/registry/Core.h"
#include "game/frontend/save/ShopItemSave.h"
#include "game/frontend/shop/ShopManager.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace Ringtower {
namespace {
void Show(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void ShopItem::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void ShopItem::Setup(const ColorScheme& scheme) {
    Scheme = &scheme;
    if (ballIconImage) ballIconImage->sprite = scheme.ShopIconSprite();
    Id = scheme.Id();
    IsUnlocked = false;
    IsActive = false;
    IsSelectedOnce = false;
    Show(lockedObj, true);
    Show(tickObject, false);
    Show(badgeOfNewness, false);
    // The debug unlock owns every skin but leaves the locks drawn.
    if (Core::DebugSettings && Core::DebugSettings->UnlockAllShopItems) IsUnlocked = true;
}

void ShopItem::OnClick() {
    if (IsUnlocked) SetActive();
}

void ShopItem::SetActive() {
    IsActive = true;
    if (Scheme) Core::ColorManager->SetColorScheme(*Scheme, false);
    IsSelectedOnce = true;
    Show(badgeOfNewness, false);
    Show(tickObject, true);
    // The flags are set before this call because UpdateShop saves at once, and the record is read
    // from the items' flags.
    Core::ShopManager->UpdateShop(this);
    Core::ShopManager->NewSkinTest();
}

void ShopItem::SetNotActive() {
    IsActive = false;
    Show(tickObject, false);
}

void ShopItem::Unlock(bool isSelectedOnce) {
    IsUnlocked = true;
    Show(lockedObj, false);
    IsSelectedOnce = isSelectedOnce;
    if (isSelectedOnce) {
        Show(badgeOfNewness, false);
    } else {
        Show(badgeOfNewness, true);
        // A skin that was selected before cannot turn the indicator on, so the test is left to
        // this branch.
        Core::ShopManager->NewSkinTest();
    }
}

void ShopItem::LoadUnlockState(const ShopItemSave& entry) {
    if (entry.IsUnlocked) Unlock(entry.IsSelectedOnce);
}

void ShopItem::LoadActiveState(const ShopItemSave& entry) {
    if (entry.IsActive) SetActive();
}

}  // namespace Ringtower
