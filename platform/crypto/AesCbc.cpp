/*
 * Encrypts and decrypts byte spans with AES-CBC through OpenSSL, throwing CryptoError when a step
 * fails. The public calls meet in Run, which checks the sizes, takes the calling thread's context
 * for the direction and feeds the data through one update and one final call. A context outlives
 * its message, so the key and padding it remembers have to match what OpenSSL holds; a failure
 * clears both.
 */
#include "platform/crypto/AesCbc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"

namespace Crypto {
namespace {

struct CipherFree {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Joins `what` with the earliest error in the thread's OpenSSL queue, if there is one. The rest of
// the queue is dropped, so a later failure does not report a reason left over from this one.
std::string LastError(const char* what) {
    std::string text = what;
    unsigned long code = ERR_get_error();
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    ERR_clear_error();
    return text;
}

// Fetching once avoids OpenSSL 3's per-call implicit algorithm look-up.
struct Ciphers {
    std::unique_ptr<EVP_CIPHER, CipherFree> aes128{EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)};
    std::unique_ptr<EVP_CIPHER, CipherFree> aes192{EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr)};
    std::unique_ptr<EVP_CIPHER, CipherFree> aes256{EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
};

// The ciphers are fetched on the first call and live until the program ends. Each key size keeps
// one pointer, which lets KeyedContext compare ciphers by address. A fetch that failed stays null,
// and Run reports it.
const EVP_CIPHER* CipherForKey(std::size_t keyLength) {
    static const Ciphers ciphers;
    switch (keyLength) {
        case 16:
            return ciphers.aes128.get();
        case 24:
            return ciphers.aes192.get();
        case 32:
            return ciphers.aes256.get();
        default:
            throw CryptoError("Specified key is not a valid size for this algorithm (" + std::to_string(keyLength) +
                              " bytes; 16, 24 or 32 expected)");
    }
}

// Whether two keys of the same length are equal, in time that does not depend on where
// they differ; a word at a time (keys are 16, 24 or 32 bytes).
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
    // Differences are gathered with OR and looked at after the loops, so there is no early exit. A
    // 24-byte key takes three rounds of eight and leaves the second loop nothing.
    std::uint64_t difference = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        difference |= x ^ y;
    }
    for (; i < length; ++i) difference |= static_cast<std::uint64_t>(a[i] ^ b[i]);
    return difference == 0;
}

// One context per thread and direction. It remembers the key it was set up with: a
// message under the same key (the usual case, one shared key) only sets the new vector,
// which keeps the expanded key instead of deriving it again. Reset after a failure;
// the remembered key is wiped with the thread.
class KeyedContext {
public:
    KeyedContext() : context_(EVP_CIPHER_CTX_new()) {}
    ~KeyedContext() { OPENSSL_cleanse(key_.data(), key_.size()); }

    // Needs a non-null cipher, a key of 16, 24 or 32 bytes and a 16-byte vector; Run checks these
    // first. The returned context stays owned by this object.
    EVP_CIPHER_CTX* Start(bool encrypt, const EVP_CIPHER* cipher, ByteView key, ByteView iv, bool padding) {
        if (!context_) throw CryptoError(LastError("cannot create a cipher context"));
        const int enc = encrypt ? 1 : 0;
        const int pad = padding ? 1 : 0;
        if (SameKey(cipher, key)) {
            if (EVP_CipherInit_ex2(context_.get(), nullptr, nullptr, iv.data(), enc, nullptr) != 1) {
                throw Fail("cannot initialise AES-CBC");
            }
        } else {
            // Wipes the old key before the new one is copied in: after a 32-byte key, a 16-byte
            // one would otherwise leave bytes 16 to 31 of the old in the array.
            Forget();
            if (EVP_CipherInit_ex2(context_.get(), cipher, key.data(), iv.data(), enc, nullptr) != 1) {
                throw Fail("cannot initialise AES-CBC");
            }
            cipher_ = cipher;
            keyLength_ = key.size();
            std::copy(key.begin(), key.end(), key_.begin());
            // -1 equals neither 0 nor 1, so the test below sets the padding again.
            padding_ = -1;
        }
        if (padding_ != pad) {
            EVP_CIPHER_CTX_set_padding(context_.get(), pad);
            padding_ = pad;
        }
        return context_.get();
    }

    // Returns the error for the caller to throw. The reset context holds no key any more, so the
    // remembered one must go too, or the next Start would set just a vector on an empty context.
    CryptoError Fail(const char* what) {
        std::string text = LastError(what);
        EVP_CIPHER_CTX_reset(context_.get());
        Forget();
        return CryptoError(text);
    }

private:
    bool SameKey(const EVP_CIPHER* cipher, ByteView key) const {
        return cipher_ == cipher && keyLength_ == key.size() && SameBytes(key_.data(), key.data(), key.size());
    }
    void Forget() {
        OPENSSL_cleanse(key_.data(), key_.size());
        cipher_ = nullptr;
        keyLength_ = 0;
        padding_ = -1;
    }

    ContextPtr context_;
    const EVP_CIPHER* cipher_ = nullptr;
    std::array<std::uint8_t, 32> key_{};
    std::size_t keyLength_ = 0;
    int padding_ = -1;
};

// Separate contexts let a thread alternate between the directions under one key without setting it
// up again at each turn.
struct ThreadContexts {
    KeyedContext encryption;
    KeyedContext decryption;
};

KeyedContext& ThreadContext(bool encrypt) {
    thread_local ThreadContexts contexts;
    return encrypt ? contexts.encryption : contexts.decryption;
}

std::size_t Run(bool encrypt, ByteView key, ByteView iv, ByteView data, std::span<std::uint8_t> out, bool padding) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (cipher == nullptr) throw CryptoError(LastError("AES-CBC is not available"));
    if (iv.size() != AesCbc::kBlockSize) {
        throw CryptoError("Specified initialization vector (IV) does not match the block size for this algorithm (" +
                          std::to_string(iv.size()) + " bytes; 16 expected)");
    }
    // Encryption has no such test: with padding any length will do, and without it a partial block
    // makes the final call fail.
    if (!encrypt && data.size() % AesCbc::kBlockSize != 0) {
        throw CryptoError("The input data is not a complete block (" + std::to_string(data.size()) + " bytes)");
    }
    // PKCS#7 adds 1 to 16 bytes, so one extra block is the most the output can grow: 16 bytes
    // become 32.
    if (out.size() < data.size() + AesCbc::kBlockSize) throw CryptoError("AES-CBC: the output buffer is too small");
    KeyedContext& keyed = ThreadContext(encrypt);
    EVP_CIPHER_CTX* context = keyed.Start(encrypt, cipher, key, iv, padding);

    int written = 0;
    if (EVP_CipherUpdate(context, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) {
        throw keyed.Fail("AES-CBC failed");
    }
    int tail = 0;
    // Delivers what the update held back. Encrypting 20 bytes with padding gives 16 from the
    // update and 16 here; decrypting those 32 gives 16 and then 4.
    if (EVP_CipherFinal_ex(context, out.data() + written, &tail) != 1) {
        throw keyed.Fail(encrypt ? "AES-CBC failed on the last block" : "Padding is invalid and cannot be removed");
    }
    return static_cast<std::size_t>(written) + static_cast<std::size_t>(tail);
}

Bytes RunToBytes(bool encrypt, ByteView key, ByteView iv, ByteView data, bool padding) {
    Bytes out(data.size() + AesCbc::kBlockSize);
    out.resize(Run(encrypt, key, iv, data, out, padding));
    return out;
}

}  // namespace

Bytes AesCbc::Encrypt(ByteView key, ByteView iv, ByteView data, bool padding) {
    return RunToBytes(true, key, iv, data, padding);
}

Bytes AesCbc::Decrypt(ByteView key, ByteView iv, ByteView data, bool padding) {
    return RunToBytes(false, key, iv, data, padding);
}

std::size_t AesCbc::EncryptInto(ByteView key, ByteView iv, ByteView data, std::span<std::uint8_t> out, bool padding) {
    return Run(true, key, iv, data, out, padding);
}

std::size_t AesCbc::DecryptInto(ByteView key, ByteView iv, ByteView data, std::span<std::uint8_t> out, bool padding) {
    return Run(false, key, iv, data, out, padding);
}

}  // namespace Crypto
