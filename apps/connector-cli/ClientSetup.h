#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "apps/connector-cli/TransportWatch.h"
#include "connector/ConnectorConfig.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/store/FilePersistence.h"

namespace ConnectorCli {

// The connector as a host would build it from the config file: a real QueueExecutor over the
// libcurl transport, with a file store when a store directory is given.
struct ClientSetup {
    VelmoraConnector::ConnectorConfig Config;
    std::shared_ptr<VelmoraConnector::FilePersistence> Store;  // null without a store directory
    std::shared_ptr<TransportWatch> Transport;                 // the libcurl transport, watched for failure reasons
    std::shared_ptr<VelmoraConnector::QueueExecutor> Queue;

    // " The last attempt failed: REASON." when a transfer has failed, else "".
    std::string LastFailureText() const;
    // The reason of a refused server certificate, when that is what the last attempt met.
    std::optional<std::string> CertificateFailure() const;
    // What makes waiting for the time-out pointless: "the server's certificate was refused:
    // REASON", or, unless the command line asked for retries, "the server refused the
    // connection: REASON". None otherwise.
    std::optional<std::string> HopelessFailure(bool retriesAsked) const;
    // Writes the stored requests; "error: ... (StoreWrite)" on `err` and false when they could
    // not be written.
    bool FinishStore(std::ostream& err) const;

    // Throws on a config or store that cannot be used.
    static ClientSetup Build(const std::string& configFile, const std::optional<std::string>& storeDir);
};

}  // namespace ConnectorCli
