/*
 * Builds a small RGB gradient in memory and encodes it as JPEG or PNG, so image tests need no
 * picture files.
 */
#pragma once

#include <cstdint>
#include <vector>

#include <stb_image_write.h>

#include "connector/crypto/Bytes.h"

namespace ConnectorTests {

// Small encoded pictures made on the spot: a width x height gradient.
inline VelmoraConnector::Bytes EncodedPicture(int width, int height, bool jpeg) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are packed with three bytes per pixel: at width 5, pixel (2, 1) starts at (5 +
            // 2) * 3 = 21.
            auto* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // Red runs from 0 to 255 across the row; at width 5, x = 2 gives 510 / 4 = 127. A
            // one-pixel side divides by 1 instead of 0.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            pixel[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            pixel[2] = 128;
        }
    }
    VelmoraConnector::Bytes out;
    auto sink = [](void* context, void* data, int size) {
        // The writer may hand over its output in several pieces, so each is appended.
        auto* bytes = static_cast<VelmoraConnector::Bytes*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (jpeg) {
        stbi_write_jpg_to_func(sink, &out, width, height, 3, pixels.data(), 90);
    } else {
        stbi_write_png_to_func(sink, &out, width, height, 3, pixels.data(), width * 3);
    }
    return out;
}

}  // namespace ConnectorTests
