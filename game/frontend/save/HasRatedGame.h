#pragma once
#include <string>

namespace Ringtower {

// The rating done, stored under "HasRated"; only the key's presence is read back.
struct HasRatedGame {
    bool hasRatedGame = true;

    std::string ToJson() const;
};

}  // namespace Ringtower
