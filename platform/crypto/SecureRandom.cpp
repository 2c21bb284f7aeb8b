/*
 * Fills buffers with OpenSSL random bytes, throwing rather than handing back a buffer the
 * generator did not fill.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include "platform/crypto/CryptoError.h"

namespace Crypto {

void SecureRandom::Fill(std::span<std::uint8_t> out) {
    // Nothing to fill, so the generator is not called.
    if (out.empty()) return;
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw CryptoError("the secure random source failed");
    }
}

Bytes SecureRandom::Generate(std::size_t length) {
    Bytes out(length);
    Fill(out);
    return out;
}

}  // namespace Crypto
