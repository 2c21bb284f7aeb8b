#pragma once

#include <cstdint>
#include <vector>

namespace VelmoraConnector {

// A picture decoded from a download: 8-bit RGBA rows, top row first.
struct DecodedImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes
};

}  // namespace VelmoraConnector
