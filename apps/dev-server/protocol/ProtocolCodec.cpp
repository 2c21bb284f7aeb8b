/*
 * Converts bodies between strings and bytes around the connector's cipher, and the vector between
 * hex text and bytes. The codec keeps just the key; the vector comes in with each call, so one
 * request leaves nothing behind for the next.
 */
#include "apps/dev-server/protocol/ProtocolCodec.h"

#include "connector/crypto/Encryption.h"
#include "platform/text/Hex.h"

namespace DevServer {
namespace {

// The view borrows the text's bytes without copying, so the string must outlive it.
VelmoraConnector::ByteView View(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<ProtocolCodec::Bytes> ProtocolCodec::ParseVector(const std::string& header) {
    if (header.size() != 32) return std::nullopt;
    Bytes vector;
    for (std::size_t i = 0; i < header.size(); i += 2) {
        const int high = Text::Hex::Digit(header[i]);
        const int low = Text::Hex::Digit(header[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one byte: "1F" gives 1 * 16 + 15 = 31.
        vector.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return vector;
}

std::string ProtocolCodec::VectorText(const Bytes& vector) {
    return Text::Hex::Encode(vector, Text::Hex::Case::Upper);
}

std::string ProtocolCodec::Decrypt(const std::string& body, const Bytes& vector) const {
    const auto plain = VelmoraConnector::Encryption::Decrypt(View(body), sharedKey_, vector);
    return std::string(plain.begin(), plain.end());
}

std::string ProtocolCodec::Encrypt(const std::string& plain, const Bytes& vector) const {
    const auto cipher = VelmoraConnector::Encryption::Encrypt(View(plain), sharedKey_, vector);
    return std::string(cipher.begin(), cipher.end());
}

}  // namespace DevServer
