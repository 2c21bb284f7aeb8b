/*
 * Makes one item per colour scheme and turns the items' flags into a saved list and back. A
 * selection comes in from the item through UpdateShop, which clears the others and saves. A newly
 * won skin comes in through UnlockItem, which unlocks and saves. BuildItems has to run before a
 * load, since loading matches entries against the items that exist.
 */
#include "game/frontend/shop/ShopManager.h"

#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/save/ShopItemSave.h"
#include "game/frontend/shop/ShopItem.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void ShopManager::Start() {
    BuildItems();
}

void ShopManager::BuildItems() {
    // Without a template the flag stays false, so a later call can still build the items.
    if (built_ || !shopItemTemplate) return;
    built_ = true;
    for (const ColorScheme& scheme : Variables::Color->AllColorSchemes()) {
        Engine::GameObject& obj = scene().Instantiate(*shopItemTemplate, gridLayout);
        obj.transform().localPosition = Engine::Vector3::Zero();
        obj.transform().localScale = Engine::Vector3::One();
        ShopItem* item = obj.GetComponent<ShopItem>();
        if (!item) continue;
        item->Setup(scheme);
        activeShopItems.push_back(item);
    }
}

void ShopManager::UpdateShop(ShopItem* item) {
    for (ShopItem* other : activeShopItems)
        if (other != item) other->SetNotActive();
    Core::SaveLoad->SaveShopItems();
}

void ShopManager::NewSkinTest() {
    bool anyNew = false;
    for (const ShopItem* item : activeShopItems)
        if (item->IsUnlocked && !item->IsSelectedOnce) anyNew = true;
    if (blinkingSkinObj) blinkingSkinObj->SetActive(anyNew);
}

ShopItem* ShopManager::FindItem(const ColorScheme& scheme) const {
    // The id is compared as well as the address, so a copy of a scheme still finds its item.
    for (ShopItem* item : activeShopItems)
        if (item->Scheme == &scheme || (item->Scheme && item->Id == scheme.Id())) return item;
    return nullptr;
}

bool ShopManager::IsItemUnlocked(const ColorScheme& scheme) const {
    const ShopItem* item = FindItem(scheme);
    return item && item->IsUnlocked;
}

void ShopManager::UnlockItem(const ColorScheme& scheme) {
    ShopItem* item = FindItem(scheme);
    if (!item || item->IsUnlocked) return;
    // False marks the skin as not yet selected, which shows its badge and starts the blinking
    // indicator.
    item->Unlock(false);
    Core::SaveLoad->SaveShopItems();
}

std::vector<ShopItemSave> ShopManager::SaveAll() const {
    std::vector<ShopItemSave> out;
    for (const ShopItem* item : activeShopItems) {
        // Locked skins are left out of the record, so on loading a missing entry simply leaves its
        // item as it was.
        if (!item->IsUnlocked) continue;
        ShopItemSave entry;
        entry.Id = item->Id;
        entry.IsUnlocked = item->IsUnlocked;
        entry.IsActive = item->IsActive;
        entry.IsSelectedOnce = item->IsSelectedOnce;
        out.push_back(entry);
    }
    return out;
}

void ShopManager::LoadAll(const std::vector<ShopItemSave>& list) {
    // Every unlock comes before the first selection, so a selection saves the whole state.
    for (const ShopItemSave& entry : list)
        for (ShopItem* item : activeShopItems)
            if (item->Id == entry.Id) item->LoadUnlockState(entry);
    // If two entries are active the later one stays selected, since each selection clears the
    // other items.
    for (const ShopItemSave& entry : list)
        for (ShopItem* item : activeShopItems)
            if (item->Id == entry.Id) item->LoadActiveState(entry);
    // The starting skin is always owned: a record that lost it (an entry of a skin no longer
    // sold, a damaged list) must not leave the player with no skin to select, nor drop it from
    // the next save.
    if (!activeShopItems.empty() && !activeShopItems.front()->IsUnlocked) {
        // True means already selected once, so the starting skin gets no badge.
        activeShopItems.front()->Unlock(true);
        Core::SaveLoad->SaveShopItems();
    }
}

void ShopManager::NewSave() {
    if (activeShopItems.empty()) return;
    ShopItemSave first;
    first.Id = activeShopItems.front()->Id;
    first.IsUnlocked = true;
    first.IsActive = true;
    first.IsSelectedOnce = true;
    // LoadAll unlocks and selects the skin as a loaded record would, and the selection also writes
    // the first save.
    LoadAll({first});
}

}  // namespace Ringtower
