#pragma once

#include <chrono>
#include <iosfwd>

#include "apps/connector-cli/ClientSetup.h"

namespace ConnectorCli {

// "persisted list" and "persisted send": the requests the store holds until they are answered.
class PersistedCommands {
public:
    // Prints the stored requests as a JSON array, credentials masked.
    static int List(ClientSetup& client, std::ostream& out, std::ostream& err);
    // Queues every stored request and runs frames until the store is empty, the queue stops
    // (force upgrade) or the time runs out; prints {"answered": N, "remaining": M}.
    static int Send(ClientSetup& client, std::chrono::milliseconds timeout, std::ostream& out, std::ostream& err);
};

}  // namespace ConnectorCli
