/*
 * Builds the client in dependency order: config first, then the optional store, the watched
 * transport and the queue that uses both. The failure getters read what the watch remembers.
 */
#include "apps/connector-cli/ClientSetup.h"

#include "connector/transport/HttpExecutorFactory.h"

namespace ConnectorCli {

ClientSetup ClientSetup::Build(const std::string& configFile, const std::optional<std::string>& storeDir) {
    ClientSetup setup;
    setup.Config = VelmoraConnector::ConnectorConfig::LoadFile(configFile);
    if (storeDir) setup.Store = setup.Config.CreateFilePersistence(*storeDir);
    setup.Transport = std::make_shared<TransportWatch>(
        VelmoraConnector::HttpExecutorFactory::Create(setup.Config.TransportOptions()));
    // The queue gets the watch, not the bare transport, so its failures reach LastFailure().
    setup.Queue = setup.Config.CreateQueueExecutor(setup.Store, setup.Transport);
    return setup;
}

std::string ClientSetup::LastFailureText() const {
    // A default-made ClientSetup has no transport and so reports no failure.
    const auto failure = Transport ? Transport->LastFailure() : std::nullopt;
    return failure ? " The last attempt failed: " + *failure + "." : std::string();
}

std::optional<std::string> ClientSetup::CertificateFailure() const {
    const auto failure = Transport ? Transport->LastFailure() : std::nullopt;
    if (failure && TransportWatch::IsCertificateFailure(*failure)) return failure;
    return std::nullopt;
}

}  // namespace ConnectorCli
