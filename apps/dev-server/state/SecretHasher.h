#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DevServer {

// Keeps credentials out of the database in the clear: sessions are stored as SHA-256 digests,
// passwords as salted PBKDF2 digests. Lower-case hex throughout.
class SecretHasher {
public:
    static std::string RandomHex(std::size_t byteCount);
    static std::string Sha256Hex(std::string_view text);
    static std::string PasswordHash(std::string_view password, std::string_view saltHex);
    static std::string HmacSha256Hex(const std::vector<std::uint8_t>& key, std::string_view text);
    // Comparison whose time does not depend on where the texts differ.
    static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace DevServer
