#include "apps/connector-cli/ClientSetup.h"

namespace ConnectorCli {

ClientSetup ClientSetup::Build(const std::string& configFile, const std::optional<std::string>& storeDir) {
    ClientSetup setup;
    setup.Config = VelmoraConnector::ConnectorConfig::LoadFile(configFile);
    if (storeDir) setup.Store = setup.Config.CreateFilePersistence(*storeDir);
    setup.Queue = setup.Config.CreateQueueExecutor(setup.Store);
    return setup;
}

}  // namespace ConnectorCli
