/*
 * Builds the dev server's settings from one JSON file, which is read twice: first by
 * ConnectorConfig::LoadFile for the values shared with the connector, then here for the commerce
 * section. A failure in either reading leaves Load as an exception.
 */
#include "apps/dev-server/config/DevServerConfig.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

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

    std::ifstream in(file);
    // With exceptions turned off, bad JSON comes back as a discarded value, which is then reported
    // with the file's name.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
    try {
        config.Commerce = CommerceCatalog::FromJson(json.value("commerce", nlohmann::json()));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return config;
}

}  // namespace DevServer
