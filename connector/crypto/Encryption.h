#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "connector/crypto/Bytes.h"

namespace VelmoraConnector {

// Symmetric cipher, hashes, hex and gzip helpers. Stateless apart from the host-set
// prefix of Encode; every failure is raised as CryptographicError (or
// std::invalid_argument for bad hex), nothing is caught here.
class Encryption {
public:
    // AES (CBC, PKCS#7 padding); `key` is 16, 24 or 32 bytes, `salt` the 16-byte vector.
    static Bytes Encrypt(ByteView data, ByteView key, ByteView salt);
    static Bytes Decrypt(ByteView data, ByteView key, ByteView salt);
    // Decrypt into `out` (at least data.size() + 16 bytes), for callers that keep the plain
    // text in a buffer of their own; returns its length.
    static std::size_t DecryptInto(ByteView data, ByteView key, ByteView salt, std::span<std::uint8_t> out);

    static Bytes SecuredRandom(std::size_t length);

    // SHA-1 of the UTF-8 text, 40 upper-case hex digits.
    static std::string sha1(std::string_view s);
    // PBKDF2-HMAC-SHA1, 65536 iterations, 16 bytes, as 32 upper-case hex digits.
    static std::string sha1WithSalt(std::string_view s, ByteView salt);
    // sha1(prefix + s) in lower case, with the default secrets' prefix (ConnectorSecrets
    // gives the same under its own), which is configuration set by the host.
    static std::string Encode(std::string_view s);
    static void SetEncodePrefix(std::string prefix);

    static std::string ByteArrayToHexString(ByteView bytes);
    // One byte per pair of hex digits (either case); a trailing odd digit is ignored.
    static Bytes StringToByteArray(std::string_view hex);

    [[deprecated("use Utils::GetEpochTimestamp()")]] static std::int64_t GetEpochTimestamp();

    static Bytes CompressWithGzip(ByteView data);
    static Bytes ReadCompressedDataWithGzip(ByteView data);
    // Everything left in the stream, read in chunks of 16384 bytes.
    static Bytes ReadFully(std::istream& stream);

    static constexpr int kSha1WithSaltIterations = 65536;
    static constexpr std::size_t kSha1WithSaltLength = 16;
};

}  // namespace VelmoraConnector
