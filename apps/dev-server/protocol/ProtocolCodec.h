#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DevServer {

// Request and answer bodies: AES-CBC with PKCS#7 under the shared key, with the 16-byte vector
// the client sends in "payload-session" (32 hex digits). The answer reuses the request's vector.
class ProtocolCodec {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit ProtocolCodec(Bytes sharedKey) : sharedKey_(std::move(sharedKey)) {}

    // The vector of a "payload-session" value; none unless it is exactly 32 hex digits.
    static std::optional<Bytes> ParseVector(const std::string& header);
    static std::string VectorText(const Bytes& vector);  // 32 upper-case hex digits

    // Throws when the body does not decrypt under the shared key and this vector.
    std::string Decrypt(const std::string& body, const Bytes& vector) const;
    std::string Encrypt(const std::string& plain, const Bytes& vector) const;

private:
    Bytes sharedKey_;
};

}  // namespace DevServer
