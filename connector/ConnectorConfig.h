#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/ConnectorConfigError.h"
#include "connector/crypto/Bytes.h"
#include "connector/crypto/ConnectorSecrets.h"
#include "connector/json/JsonFwd.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/store/FilePersistence.h"
#include "connector/store/IPersistence.h"
#include "connector/transport/HttpExecutor.h"
#include "connector/transport/HttpTransportOptions.h"

namespace VelmoraConnector {

// The host's connector settings, read from a JSON file whose members carry these names
// (the development server reads the same file). Secrets live only here, never in code.
//
// Required: apiUrl; exactly one of applicationId / applicationKey; sharedKeyHex (32, 48
// or 64 hex digits); fileStoreSaltHex (32 hex digits); encodePrefix; signingSalt;
// sessionFallback. Optional: userAgent, caFile (relative paths are taken from the
// file's folder), userId, session, version, platform, locale, deviceModel, osVersion,
// premium. Members not listed are ignored.
class ConnectorConfig {
public:
    std::string apiUrl;  // always ends with "/"
    std::optional<std::int32_t> applicationId;
    std::optional<std::string> applicationKey;
    std::string sharedKeyHex;
    std::string fileStoreSaltHex;
    std::string encodePrefix;
    std::string signingSalt;
    std::string sessionFallback;
    std::string userAgent = "VelmoraConnector";
    std::optional<std::string> caFile;
    std::int64_t userId = 0;
    std::optional<std::string> session;
    std::optional<std::string> version;
    std::optional<std::string> platform;
    std::optional<std::string> locale;
    std::optional<std::string> deviceModel;
    std::optional<std::string> osVersion;
    bool premium = false;

    // Throw ConnectorConfigError naming the file and the member at fault.
    static ConnectorConfig LoadFile(const std::string& path);
    static ConnectorConfig FromJson(const JsonValue& json);
    JsonValue ToJson() const;

    Bytes SharedKey() const;
    Bytes FileStoreSalt() const;
    // The signing salt, session fallback word, Encode's prefix and the file store's vector.
    ConnectorSecrets Secrets() const;
    HttpTransportOptions TransportOptions() const;

    // Makes this file's secrets the library's default ones (the static facade's: Velmora's
    // signing, Encryption::Encode, stores and queues made without secrets). The stores and
    // queues made below do not need it: they keep this file's secrets as their own.
    void ApplyGlobals() const;

    // A file store in `directory` under the shared key and this file's store vector.
    std::shared_ptr<FilePersistence> CreateFilePersistence(const std::string& directory) const;
    // A ready queue signing with this file's secrets, identity and device data set, the
    // libcurl transport trusting `caFile` unless another executor is given.
    std::shared_ptr<QueueExecutor> CreateQueueExecutor(std::shared_ptr<IPersistence> persistence = nullptr,
                                                       std::shared_ptr<HttpExecutor> executor = nullptr) const;
};

}  // namespace VelmoraConnector
