#pragma once
#include <cstdint>

namespace VokCenterTool {

// The eight product identifiers; which product each one is, its name and its help-desk
// subdomain come from the settings file ("games", in this order).
enum class Game : std::int32_t {
    Product1 = 0,
    Product2 = 1,
    Product3 = 2,
    Product4 = 3,
    Product5 = 4,
    Product6 = 5,
    Product7 = 6,
    Product8 = 7,
};

inline constexpr int kGameCount = 8;

}  // namespace VokCenterTool
