/*
 * Assembles a connector client from a config file and explains its failures. Build wires store,
 * transport and queue together; the setup keeps the same watched transport that the queue sends
 * through, so the failure methods can report what the queue's last attempt met.
 */
#include "apps/connector-cli/ClientSetup.h"

#include <ostream>

#include "connector/transport/HttpExecutorFactory.h"

namespace ConnectorCli {

ClientSetup ClientSetup::Build(const std::string& configFile, const std::optional<std::string>& storeDir) {
    ClientSetup setup;
    setup.Config = VelmoraConnector::ConnectorConfig::LoadFile(configFile);
    if (storeDir) setup.Store = setup.Config.CreateFilePersistence(*storeDir);
    // The store and transport must exist before the queue, which receives both; the store stays
    // null without a directory.
    setup.Transport = std::make_shared<TransportWatch>(
        VelmoraConnector::HttpExecutorFactory::Create(setup.Config.TransportOptions()));
    setup.Queue = setup.Config.CreateQueueExecutor(setup.Store, setup.Transport);
    return setup;
}

std::string ClientSetup::LastFailureText() const {
    const auto failure = Transport ? Transport->LastFailure() : std::nullopt;
    return failure ? " The last attempt failed: " + *failure + "." : std::string();
}

std::optional<std::string> ClientSetup::CertificateFailure() const {
    const auto failure = Transport ? Transport->LastFailure() : std::nullopt;
    if (failure && TransportWatch::IsCertificateFailure(*failure)) return failure;
    return std::nullopt;
}

// A refused certificate counts whatever retriesAsked says; a refused connection counts only when
// no retries were asked for.
std::optional<std::string> ClientSetup::HopelessFailure(bool retriesAsked) const {
    if (auto certificate = CertificateFailure()) return "the server's certificate was refused: " + *certificate;
    const auto failure = Transport ? Transport->LastFailure() : std::nullopt;
    if (!retriesAsked && failure && TransportWatch::IsRefusedConnection(*failure)) {
        return "the server refused the connection: " + *failure;
    }
    return std::nullopt;
}

// Without a store there is nothing to write, which counts as success.
bool ClientSetup::FinishStore(std::ostream& err) const {
    if (!Store || !Queue) return true;
    Queue->WritePersistedRequests();
    const auto failure = Queue->PersistedRequestsWriteFailure();
    if (!failure) return true;
    err << "error: the stored requests cannot be written: " << *failure
        << "; the file keeps what it held before (StoreWrite)\n";
    return false;
}

}  // namespace ConnectorCli
