#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "connector/crypto/Bytes.h"

namespace VelmoraConnector {

// What one server shares with its clients beside the AES key: the signing salt and the word
// that stands for a missing session, Encode's prefix and the file store's 16-byte vector.
// Each queue and file store keeps the secrets it was given, so clients of servers with
// different secrets live side by side in one process. The static facade (Velmora,
// Encryption::Encode, FilePersistence without secrets) uses the process-wide default, which
// Velmora::SetSigningSalt and the like fill in.
struct ConnectorSecrets {
    std::optional<std::string> signingSalt;
    std::optional<std::string> sessionFallback;
    std::optional<std::string> encodePrefix;
    std::optional<Bytes> fileStoreSalt;

    // The signing salt and fallback word; std::logic_error when either is missing.
    const std::string& SigningSalt() const;
    const std::string& SessionFallback() const;
    // The file store's vector; std::logic_error when missing, std::invalid_argument unless
    // 16 bytes.
    const Bytes& FileStoreSalt() const;
    // sha1(prefix + s) in lower case; std::logic_error when the prefix is missing.
    std::string Encode(std::string_view s) const;

    // The process-wide default as it is now (later changes make a new one).
    static std::shared_ptr<const ConnectorSecrets> Default();
    static void SetDefaultSigningSalt(std::string salt);
    static void SetDefaultSessionFallback(std::string word);
    static void SetDefaultEncodePrefix(std::string prefix);
    static void SetDefaultFileStoreSalt(ByteView salt);
    static void SetDefault(const ConnectorSecrets& secrets);
};

}  // namespace VelmoraConnector
