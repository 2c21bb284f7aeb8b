/*
 * Hashes a buffer in one call through OpenSSL and returns the digest by value, or throws
 * CryptoError.
 */
#include "platform/crypto/Sha1.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"

namespace Crypto {
namespace {
struct MdFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
}  // namespace

std::array<std::uint8_t, Sha1::kDigestSize> Sha1::Digest(ByteView data) {
    // Fetched once, on the first call, and kept for the rest of the program, so later digests skip
    // the lookup.
    static const std::unique_ptr<EVP_MD, MdFree> sha1(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    if (!sha1) throw CryptoError("SHA-1 is not available");
    std::array<std::uint8_t, kDigestSize> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, sha1.get(), nullptr) != 1 ||
        length != kDigestSize) {
        throw CryptoError("SHA-1 failed");
    }
    return digest;
}

}  // namespace Crypto
