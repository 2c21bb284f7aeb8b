#pragma once

#include "platform/crypto/Bytes.h"

namespace Crypto {

// PBKDF2 (RFC 2898) with HMAC-SHA-1 as the pseudo-random function.
class Pbkdf2 {
public:
    static Bytes HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);
};

}  // namespace Crypto
