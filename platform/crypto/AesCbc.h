#pragma once

#include "platform/crypto/Bytes.h"

namespace Crypto {

// AES in CBC mode over OpenSSL's EVP interface. The key length picks AES-128/192/256.
class AesCbc {
public:
    static constexpr std::size_t kBlockSize = 16;

    // With padding, PKCS#7 is applied; without it, the data must be whole blocks.
    static Bytes Encrypt(ByteView key, ByteView iv, ByteView data, bool padding = true);
    static Bytes Decrypt(ByteView key, ByteView iv, ByteView data, bool padding = true);
    // Into `out`, which must hold at least data.size() + kBlockSize bytes; returns the length.
    static std::size_t EncryptInto(ByteView key, ByteView iv, ByteView data, std::span<std::uint8_t> out,
                                   bool padding = true);
    static std::size_t DecryptInto(ByteView key, ByteView iv, ByteView data, std::span<std::uint8_t> out,
                                   bool padding = true);
};

}  // namespace Crypto
