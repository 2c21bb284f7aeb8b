/*
 * Declares a one-shot SHA-1 whose 20-byte result is a fixed-size array.
 */
#pragma once

#include <array>

#include "platform/crypto/Bytes.h"

namespace Crypto {

class Sha1 {
public:
    static constexpr std::size_t kDigestSize = 20;
    static std::array<std::uint8_t, kDigestSize> Digest(ByteView data);
};

}  // namespace Crypto
