#include "connector/crypto/Encryption.h"

#include <algorithm>
#include <istream>
#include <stdexcept>

#include "connector/Utils.h"
#include "connector/crypto/ConnectorSecrets.h"
#include "connector/crypto/CryptographicError.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Gzip.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha1.h"
#include "platform/text/Hex.h"

namespace VelmoraConnector {
namespace {
namespace pc = Crypto;

// Runs the operation at once, so lambdas that capture the caller's arguments by reference stay
// valid. Only CryptoError is converted; other exceptions, such as std::bad_alloc, pass through
// unchanged.
template <class F>
auto Translate(F&& operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (const pc::CryptoError& failure) {
        throw CryptographicError(failure.what());
    }
}

// A view over the same characters, neither copied nor checked as UTF-8; it must not outlive the
// text behind it.
ByteView Utf8(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

Bytes Encryption::Encrypt(ByteView data, ByteView key, ByteView salt) {
    // The platform call takes key, salt, data, while this class takes data, key, salt. All three
    // are ByteView, so the compiler does not notice a swap.
    return Translate([&] { return pc::AesCbc::Encrypt(key, salt, data, true); });
}

Bytes Encryption::Decrypt(ByteView data, ByteView key, ByteView salt) {
    return Translate([&] { return pc::AesCbc::Decrypt(key, salt, data, true); });
}

std::size_t Encryption::DecryptInto(ByteView data, ByteView key, ByteView salt, std::span<std::uint8_t> out) {
    return Translate([&] { return pc::AesCbc::DecryptInto(key, salt, data, out, true); });
}

Bytes Encryption::SecuredRandom(std::size_t length) {
    return Translate([&] { return pc::SecureRandom::Generate(length); });
}

std::string Encryption::sha1(std::string_view s) {
    auto digest = Translate([&] { return pc::Sha1::Digest(Utf8(s)); });
    return ByteArrayToHexString(digest);
}

std::string Encryption::sha1WithSalt(std::string_view s, ByteView salt) {
    auto derived =
        Translate([&] { return pc::Pbkdf2::HmacSha1(Utf8(s), salt, kSha1WithSaltIterations, kSha1WithSaltLength); });
    return ByteArrayToHexString(derived);
}

void Encryption::SetEncodePrefix(std::string prefix) {
    ConnectorSecrets::SetDefaultEncodePrefix(std::move(prefix));
}

std::string Encryption::Encode(std::string_view s) {
    return ConnectorSecrets::Default()->Encode(s);
}

std::string Encryption::ByteArrayToHexString(ByteView bytes) {
    return Text::Hex::Encode(bytes, Text::Hex::Case::Upper);
}

Bytes Encryption::StringToByteArray(std::string_view hex) {
    // Halving drops an odd last digit: "7fA" gives one byte, 7 * 16 + 15 = 127. Empty text gives
    // no bytes.
    Bytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = Text::Hex::Digit(hex[2 * i]);
        const int low = Text::Hex::Digit(hex[2 * i + 1]);
        // Digit marks a character that is not hex with a negative value; the message quotes the
        // pair at fault.
        if (high < 0 || low < 0) {
            throw std::invalid_argument("Could not find any recognizable digits in \"" +
                                        std::string(hex.substr(2 * i, 2)) + "\"");
        }
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::int64_t Encryption::GetEpochTimestamp() {
    return Utils::GetEpochTimestamp();
}

Bytes Encryption::CompressWithGzip(ByteView data) {
    return Translate([&] { return pc::Gzip::Compress(data); });
}

Bytes Encryption::ReadCompressedDataWithGzip(ByteView data) {
    return Translate([&] { return pc::Gzip::Decompress(data); });
}

Bytes Encryption::ReadFully(std::istream& stream) {
    constexpr std::size_t Chunk = 16384;
    Bytes all;
    char buffer[Chunk];
    // A short last read puts the stream in a failed state but still reports its bytes, so they are
    // appended before the loop test ends it: 20000 bytes arrive as 16384 and 3616. After an exact
    // multiple, one more read gets 0 and breaks.
    while (stream) {
        stream.read(buffer, Chunk);
        const auto got = stream.gcount();
        if (got <= 0) break;
        all.insert(all.end(), reinterpret_cast<std::uint8_t*>(buffer), reinterpret_cast<std::uint8_t*>(buffer) + got);
    }
    return all;
}

}  // namespace VelmoraConnector
