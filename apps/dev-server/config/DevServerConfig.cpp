#include "apps/dev-server/config/DevServerConfig.h"

#include "connector/ConnectorConfig.h"

namespace DevServer {

DevServerConfig DevServerConfig::Load(const std::filesystem::path& file) {
    const auto connector = VelmoraConnector::ConnectorConfig::LoadFile(file.string());
    DevServerConfig config;
    const auto key = connector.SharedKey();
    config.SharedKey.assign(key.begin(), key.end());
    config.SigningSalt = connector.signingSalt;
    config.SessionFallback = connector.sessionFallback;
    config.ApplicationId = connector.applicationId.value_or(0);
    config.ApplicationKey = connector.applicationKey.value_or("");
    return config;
}

}  // namespace DevServer
