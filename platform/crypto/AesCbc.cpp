#include "platform/crypto/AesCbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace Platform::Crypto {
namespace {

struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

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
const EVP_CIPHER* CipherForKey(std::size_t keyLength) {
  static const std::unique_ptr<EVP_CIPHER, CipherFree> aes128(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
  static const std::unique_ptr<EVP_CIPHER, CipherFree> aes192(EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr));
  static const std::unique_ptr<EVP_CIPHER, CipherFree> aes256(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
  switch (keyLength) {
    case 16: return aes128.get();
    case 24: return aes192.get();
    case 32: return aes256.get();
    default:
      throw CryptoError("Specified key is not a valid size for this algorithm (" + std::to_string(keyLength) +
                        " bytes; 16, 24 or 32 expected)");
  }
}

// One context per thread, re-keyed on every call: OpenSSL then keeps its provider state
// instead of rebuilding it, which matters for short messages. It is reset after a
// failure and freed with the thread.
EVP_CIPHER_CTX* ThreadContext() {
  thread_local ContextPtr context(EVP_CIPHER_CTX_new());
  if (!context) throw CryptoError(LastError("cannot create a cipher context"));
  return context.get();
}

Bytes Run(bool encrypt, ByteView key, ByteView iv, ByteView data, bool padding) {
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  if (cipher == nullptr) throw CryptoError(LastError("AES-CBC is not available"));
  if (iv.size() != AesCbc::BlockSize) {
    throw CryptoError("Specified initialization vector (IV) does not match the block size for this algorithm (" +
                      std::to_string(iv.size()) + " bytes; 16 expected)");
  }
  if (!encrypt && data.size() % AesCbc::BlockSize != 0) {
    throw CryptoError("The input data is not a complete block (" + std::to_string(data.size()) + " bytes)");
  }
  EVP_CIPHER_CTX* context = ThreadContext();
  auto fail = [context](const char* what) -> CryptoError {
    std::string text = LastError(what);
    EVP_CIPHER_CTX_reset(context);
    return CryptoError(text);
  };
  if (EVP_CipherInit_ex2(context, cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
    throw fail("cannot initialise AES-CBC");
  }
  EVP_CIPHER_CTX_set_padding(context, padding ? 1 : 0);

  Bytes out(data.size() + AesCbc::BlockSize);
  int written = 0;
  if (EVP_CipherUpdate(context, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) {
    throw fail("AES-CBC failed");
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(context, out.data() + written, &tail) != 1) {
    throw fail(encrypt ? "AES-CBC failed on the last block" : "Padding is invalid and cannot be removed");
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

Bytes AesCbc::Encrypt(ByteView key, ByteView iv, ByteView data, bool padding) {
  return Run(true, key, iv, data, padding);
}

Bytes AesCbc::Decrypt(ByteView key, ByteView iv, ByteView data, bool padding) {
  return Run(false, key, iv, data, padding);
}

}  // namespace Platform::Crypto
