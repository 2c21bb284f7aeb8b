#pragma once

#include <cstdint>
#include <string>

namespace VelmoraConnector {

// A decimal number with its scale kept, so 1.50 stays "1.50" (unscaled 150, scale 2).
struct Decimal {
    std::int64_t unscaled = 0;
    int scale = 0;

    std::string ToString() const;
};

}  // namespace VelmoraConnector
