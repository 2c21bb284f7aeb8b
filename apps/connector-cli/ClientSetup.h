#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/ConnectorConfig.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/store/FilePersistence.h"

namespace ConnectorCli {

// The connector as a host would build it from the config file: a real QueueExecutor over the
// libcurl transport, with a file store when a store directory is given.
struct ClientSetup {
    VelmoraConnector::ConnectorConfig Config;
    std::shared_ptr<VelmoraConnector::FilePersistence> Store;  // null without a store directory
    std::shared_ptr<VelmoraConnector::QueueExecutor> Queue;

    // Throws on a config or store that cannot be used.
    static ClientSetup Build(const std::string& configFile, const std::optional<std::string>& storeDir);
};

}  // namespace ConnectorCli
