#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Ringtower {

// The game record, stored under "SaveData_v2".
struct SaveData {
    std::int32_t highScore = 0;
    std::int32_t gems = 0;
    std::int32_t slowMoCount = 0;
    std::int32_t rapidFireCount = 0;
    std::int32_t level = 0;
    std::int32_t chestLevelUnlockIndex = 0;
    bool isMusicOn = false;
    bool isSFXOn = false;

    // One object, members in the order above, no white space.
    std::string ToJson() const;
    // Members that are absent or of another kind read as 0 or false.
    static SaveData FromJson(std::string_view text);

    bool operator==(const SaveData&) const = default;
};

}  // namespace Ringtower
