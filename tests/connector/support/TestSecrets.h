/*
 * Supplies one fixed set of connector settings for the tests. SharedKey decodes the same hex text
 * that TestConfig puts into the configuration, so a fake server and the connector under test agree
 * on the key.
 */
#pragma once

#include <string>

#include "connector/ConnectorConfig.h"
#include "connector/crypto/Bytes.h"
#include "connector/crypto/Encryption.h"

namespace ConnectorTests {

// Values for tests only; a real host reads its own from configuration.
inline constexpr const char* SharedKeyHex = "8f3a61c2d04e9b7a15c6e2f0a9d3b84c";
inline constexpr const char* FileStoreSaltHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
inline constexpr const char* EncodePrefix = "TESTPRFX";
inline constexpr const char* SigningSalt = "t3stsl";
inline constexpr const char* SessionFallback = "nosess";

inline VelmoraConnector::Bytes SharedKey() {
    return VelmoraConnector::Encryption::StringToByteArray(SharedKeyHex);
}

// Only the address varies between callers, so a test can point the connector at its own server.
inline VelmoraConnector::ConnectorConfig TestConfig(const std::string& apiUrl = "https://127.0.0.1:9/") {
    VelmoraConnector::ConnectorConfig config;
    config.apiUrl = apiUrl;
    config.applicationId = 7;
    config.sharedKeyHex = SharedKeyHex;
    config.fileStoreSaltHex = FileStoreSaltHex;
    config.encodePrefix = EncodePrefix;
    config.signingSalt = SigningSalt;
    config.sessionFallback = SessionFallback;
    return config;
}

// Hands the test secrets to the library's process-wide settings.
inline void ApplyTestSecrets() {
    // The settings are process-wide, so they stay in force for later tests in the same process.
    TestConfig().ApplyGlobals();
}

}  // namespace ConnectorTests
