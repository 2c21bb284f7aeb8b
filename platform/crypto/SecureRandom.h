#pragma once

#include "platform/crypto/Bytes.h"

namespace Crypto {

// Bytes from OpenSSL's cryptographically secure generator.
class SecureRandom {
public:
    static Bytes Generate(std::size_t length);
    static void Fill(std::span<std::uint8_t> out);
};

}  // namespace Crypto
