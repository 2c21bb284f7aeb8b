#include "connector/image/ImageDecoder.h"

#include <climits>
#include <cstdlib>

#include <stb_image.h>

namespace VelmoraConnector {

ImageDecoder::Result ImageDecoder::Decode(ByteView encoded) {
    Result result;
    if (encoded.empty()) {
        result.Error = "empty image data";
        return result;
    }
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        result.Error = "image data too large";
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
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::int64_t>(width) * height > kMaxPixels) {
        result.Error = "image too large: " + std::to_string(width) + "x" + std::to_string(height);
        return result;
    }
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
