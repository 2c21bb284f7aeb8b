/*
 * Makes random strings, digests, keyed digests and password hashes with OpenSSL, each returned as
 * lowercase hex, and compares such strings. The functions share no state, and a reported failure
 * of the random source, the password hash or the HMAC throws.
 */
#include "apps/dev-server/state/SecretHasher.h"

#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/text/Hex.h"

namespace DevServer {
namespace {

std::string ToHex(const unsigned char* data, std::size_t size) {
    return Text::Hex::Encode({data, size}, Text::Hex::Case::Lower);
}

// The count isn't recorded in the result of PasswordHash, so changing it makes stored hashes no
// longer match their passwords.
constexpr int kPasswordIterations = 20000;

}  // namespace

// The result has two digits per byte: 16 bytes give 32 characters.
std::string SecretHasher::RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no secure random bytes available");
    }
    return ToHex(bytes.data(), bytes.size());
}

std::string SecretHasher::Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return ToHex(digest, sizeof digest);
}

// The salt goes in as its hex text, not decoded to bytes; decoding it would change the hashes. The
// 32 output bytes become 64 digits.
std::string SecretHasher::PasswordHash(std::string_view password, std::string_view saltHex) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          kPasswordIterations, EVP_sha256(), sizeof out, out) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return ToHex(out, sizeof out);
}

std::string SecretHasher::HmacSha256Hex(const std::vector<std::uint8_t>& key, std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &size)) {
        throw std::runtime_error("HMAC failed");
    }
    return ToHex(out, size);
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, so timing doesn't show how
// much matched; only unequal lengths return early.
bool SecretHasher::Equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace DevServer
