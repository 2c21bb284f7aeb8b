#include "connector/image/ImageDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// stb_image is compiled in here with its functions file-local: the library links no image
// library, a host's own copy cannot clash with it, and only the two formats read are built.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace VelmoraConnector {
namespace {
bool IsJpeg(ByteView data) {
    return data.size() >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool IsPng(ByteView data) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data.size() >= 8 && std::equal(signature, signature + 8, data.begin());
}

// Every chunk up to IEND (length, type, data, CRC) lies within the data.
bool PngChunksFit(ByteView data) {
    // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its data, so the loop
    // goes on only while that many are left.
    std::size_t at = 8;
    while (at + 12 <= data.size()) {
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        // The loop condition keeps this subtraction from wrapping. With 40 bytes and at = 8, 20
        // are left for data, so a length of 21 is refused.
        if (length > data.size() - at - 12) return false;
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D';
        if (end) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;  // cut short before IEND
}
}  // namespace

ImageDecoder::Result ImageDecoder::Decode(ByteView encoded) {
    Result result;
    if (encoded.empty()) {
        result.Error = "empty image data";
        return result;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        result.Error = "image data too large";
        return result;
    }
    if (IsPng(encoded)) {
        if (!PngChunksFit(encoded)) {
            result.Error = "not a readable image: the PNG data is cut short or corrupt";
            return result;
        }
    } else if (!IsJpeg(encoded)) {
        result.Error = "not a readable image: neither JPEG nor PNG";
        return result;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(encoded.data());
    const int length = static_cast<int>(encoded.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        const char* reason = stbi_failure_reason();
        result.Error = std::string("not a readable image: ") + (reason != nullptr ? reason : "unknown format");
        return result;
    }
    // Both limits matter: 8192x8192 passes the side check but has 67108864 pixels, over the
    // 16777216 allowed, while 4096x4096 just fits. Widening before the multiplication avoids int
    // overflow.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::int64_t>(width) * height > kMaxPixels) {
        result.Error = "image too large: " + std::to_string(width) + "x" + std::to_string(height);
        return result;
    }
    // The 4 asks for four channels whatever the file holds; `channels` receives the file's own
    // count, so the copy below must not be sized by it.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        result.Error = std::string("image could not be decoded: ") + (reason != nullptr ? reason : "unknown reason");
        return result;
    }
    auto image = std::make_shared<DecodedImage>();
    image->Width = width;
    image->Height = height;
    image->Pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    result.Image = std::move(image);
    return result;
}

}  // namespace VelmoraConnector
