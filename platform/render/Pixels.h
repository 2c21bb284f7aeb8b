#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Render {

// RGBA pixels, row by row from the top, 4 bytes per pixel (straight alpha).
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // Transparent pixels of the given size (at least 1 x 1).
    static Pixels Blank(int width, int height);
};

}  // namespace Render
