#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "connector/crypto/Bytes.h"
#include "connector/image/DecodedImage.h"

namespace VelmoraConnector {

// Decodes downloaded pictures: JPEG (what uploads send) and PNG. The bytes come from outside,
// so no other of stb_image's formats is let through, a PNG's chunks must lie within the data
// (stb_image would otherwise take memory for whatever length a chunk claims), and dimensions
// are checked before any pixel memory is taken: a small file that claims a huge picture is
// refused instead of exhausting memory.
class ImageDecoder {
public:
    static constexpr std::int32_t kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

    struct Result {
        std::shared_ptr<DecodedImage> Image;  // null on failure
        std::string Error;                    // why it failed; empty on success
    };

    static Result Decode(ByteView encoded);
};

}  // namespace VelmoraConnector
