#pragma once

#include <optional>
#include <string>

#include "connector/crypto/Bytes.h"

namespace VelmoraConnector {

// One encrypted request body, as handed to the transport; one per send.
struct SerializedRequest {
    std::optional<std::string> URI;
    std::optional<std::string> Description;
    bool Persisted = false;
    Bytes EncryptionKey;
    Bytes EncryptionSalt;  // the fresh 16-byte vector of this send
    Bytes EncryptedBody;
    std::string Body;  // the plain JSON text, kept for logging

    // "command->URI, salt->HEX, body->HEX"
    std::string ToString() const;
};

}  // namespace VelmoraConnector
