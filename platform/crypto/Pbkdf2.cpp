/*
 * Derives key bytes from a password and salt through OpenSSL, turning a bad iteration count or a
 * library failure into CryptoError.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"

namespace Crypto {

Bytes Pbkdf2::HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2 needs at least one iteration");
    // The requested length sizes the buffer up front, and OpenSSL fills it completely or the call
    // throws; the same four inputs give the same bytes.
    Bytes out(length);
    // OpenSSL wants a non-null pointer even for empty inputs.
    static const unsigned char empty = 0;
    const char* pass =
        password.empty() ? reinterpret_cast<const char*>(&empty) : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltData = salt.empty() ? &empty : salt.data();
    if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), saltData, static_cast<int>(salt.size()),
                               iterations, static_cast<int>(length), out.data()) != 1) {
        throw CryptoError("PBKDF2-HMAC-SHA1 failed");
    }
    return out;
}

}  // namespace Crypto
