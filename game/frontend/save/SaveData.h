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

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("highScore", self.highScore);
        v("gems", self.gems);
        v("slowMoCount", self.slowMoCount);
        v("rapidFireCount", self.rapidFireCount);
        v("level", self.level);
        v("chestLevelUnlockIndex", self.chestLevelUnlockIndex);
        v("isMusicOn", self.isMusicOn);
        v("isSFXOn", self.isSFXOn);
    }

    bool operator==(const SaveData&) const = default;
};

}  // namespace Ringtower
