#pragma once

#include "platform/crypto/Bytes.h"

namespace Crypto {

// gzip streams (RFC 1952) through zlib.
class Gzip {
public:
    static Bytes Compress(ByteView data);
    // Reads one gzip stream (and any members concatenated after it).
    static Bytes Decompress(ByteView data);
};

}  // namespace Crypto
