#pragma once
#include <cstdint>

namespace Ringtower {

// One unlocked shop item in the shop record.
struct ShopItemSave {
    std::int32_t Id = 0;  // the colour scheme's id
    bool IsUnlocked = false;
    bool IsActive = false;
    bool IsSelectedOnce = false;

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Id", self.Id);
        v("IsUnlocked", self.IsUnlocked);
        v("IsActive", self.IsActive);
        v("IsSelectedOnce", self.IsSelectedOnce);
    }

    bool operator==(const ShopItemSave&) const = default;
};

}  // namespace Ringtower
