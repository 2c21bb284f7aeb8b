#pragma once
#include <string>

namespace Ringtower {

// The rating done, stored under "HasRated"; only the key's presence is read back.
struct HasRatedGame {
    bool hasRatedGame = true;

    std::string ToJson() const;

    // The stored members, in their order.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("hasRatedGame", self.hasRatedGame);
    }
};

}  // namespace Ringtower
