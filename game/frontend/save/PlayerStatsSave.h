/*
 * Carries the lifetime counters between PlayerStats and their stored JSON text. One Fields list
 * serves both directions, because the visitor passed in either writes each member or reads it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Ringtower {

// The statistics record, stored under "PlayerStats_v2".
struct PlayerStatsSave {
    std::int32_t attempts = 0;
    std::int32_t successes = 0;
    std::int32_t fails = 0;
    std::int32_t bossesBeaten = 0;
    std::int32_t paintFired = 0;
    std::int32_t floorsFilled = 0;
    std::int32_t chestsOpened = 0;
    std::int32_t timeInGame = 0;  // whole seconds

    std::string ToJson() const;
    static PlayerStatsSave FromJson(std::string_view text);

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        // These names are the keys in the stored text. After a rename, existing records would read
        // as 0 for that member.
        v("attempts", self.attempts);
        v("successes", self.successes);
        v("fails", self.fails);
        v("bossesBeaten", self.bossesBeaten);
        v("paintFired", self.paintFired);
        v("floorsFilled", self.floorsFilled);
        v("chestsOpened", self.chestsOpened);
        v("timeInGame", self.timeInGame);
    }

    bool operator==(const PlayerStatsSave&) const = default;
};

}  // namespace Ringtower
