#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/frontend/save/ShopItemSave.h"

namespace Ringtower {

// The shop record, stored under "ShopItemsData": the unlocked items in shop order.
struct ShopItemSaveData {
    std::vector<ShopItemSave> shopItems;

    std::string ToJson() const;
    // A list that is absent or not a list reads as empty; entries that are not objects are
    // skipped, and their members read like those of the other records.
    static ShopItemSaveData FromJson(std::string_view text);

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("shopItems", self.shopItems);
    }

    bool operator==(const ShopItemSaveData&) const = default;
};

}  // namespace Ringtower
