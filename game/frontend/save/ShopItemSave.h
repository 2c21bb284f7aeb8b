#pragma once
#include <cstdint>

namespace Ringtower {

// One unlocked shop item in the shop record.
struct ShopItemSave {
    std::int32_t Id = 0;  // the colour scheme's id
    bool IsUnlocked = false;
    bool IsActive = false;
    bool IsSelectedOnce = false;

    bool operator==(const ShopItemSave&) const = default;
};

}  // namespace Ringtower
