#include "apps/connector-cli/PersistedCommands.h"

#include <ostream>

#include "apps/connector-cli/FrameLoop.h"
#include "apps/connector-cli/Interruption.h"
#include "connector/json/JsonValue.h"
#include "connector/log/CredentialMask.h"
#include "connector/queue/internal/PersistedRequests.h"

namespace ConnectorCli {
namespace {

using VelmoraConnector::PersistedRequests;
using VelmoraConnector::QueueExecutor;

// Reads the store afresh on each call, so the loop in Send sees the list shrink. A missing record
// or list counts as zero. The store must not be null, hence RequireStore first.
std::size_t StoredCount(ClientSetup& client) {
    auto stored = client.Store->Get<PersistedRequests>(QueueExecutor::PersistedRequestKey);
    return stored && stored->Requests ? stored->Requests->size() : 0;
}

bool RequireStore(ClientSetup& client, std::ostream& err) {
    if (client.Store) return true;
    err << "error: persisted commands need --store-dir (NoStore)\n";
    return false;
}

// Says so when the stored list could not be read: it was moved aside (or kept in place), and
// what is listed or sent is not all that was stored.
bool ReadableList(ClientSetup& client, std::ostream& err) {
    for (const auto& unreadable : client.Store->UnreadableFiles()) {
        if (unreadable.Name != QueueExecutor::PersistedRequestKey) continue;
        err << "error: the stored requests cannot be read (" << unreadable.Reason << "); ";
        if (unreadable.MovedTo) {
            err << "the file was moved to " << *unreadable.MovedTo << " and is kept there";
        } else {
            err << "the file is kept where it is and is not written";
        }
        err << " (Unreadable)\n";
        return false;
    }
    return true;
}

}  // namespace

int PersistedCommands::List(ClientSetup& client, std::ostream& out, std::ostream& err) {
    using namespace VelmoraConnector;
    if (!RequireStore(client, err)) return 2;
    JsonValue list = JsonValue::array();
    auto stored = client.Store->Get<PersistedRequests>(QueueExecutor::PersistedRequestKey);
    if (!ReadableList(client, err)) return 1;
    if (stored && stored->Requests) {
        for (const auto& raw : *stored->Requests) {
            if (!raw) continue;
            JsonValue request = raw->requestData;
            CredentialMask::MaskJson(request);
            list.push_back({{"URI", raw->URI ? JsonValue(*raw->URI) : JsonValue(nullptr)},
                            {"Description", raw->Description ? JsonValue(*raw->Description) : JsonValue(nullptr)},
                            {"LimitedRetries", raw->LimitedRetries},
                            {"RetryLimit", raw->RetryLimit},
                            {"Retries", raw->Retries},
                            {"Json", request}});
        }
    }
    out << list.dump(2) << "\n";
    return 0;
}

int PersistedCommands::Send(ClientSetup& client, std::chrono::milliseconds timeout, std::ostream& out,
                            std::ostream& err) {
    if (!RequireStore(client, err)) return 2;
    const std::size_t before = StoredCount(client);
    if (!ReadableList(client, err)) return 1;
    client.Queue->QueuePersistedRequests();
    // Ends when everything was answered, the queue stops (force upgrade) or has tried every
    // request, or a refused certificate or connection makes waiting pointless.
    FrameLoop().RunUntil(
        *client.Queue,
        [&] {
            return StoredCount(client) == 0 || client.Queue->Stop() || client.Queue->Idle() ||
                   client.HopelessFailure(false).has_value();
        },
        timeout);

    const bool written = client.FinishStore(err);
    const std::size_t remaining = StoredCount(client);
    out << nlohmann::json{{"answered", before - remaining}, {"remaining", remaining}}.dump() << "\n";
    if (!written) return 1;
    if (const int signal = Interruption::Signal()) {
        err << "error: stopped by signal " << signal << "; " << remaining << " request(s) stay stored (Interrupted)\n";
        return 128 + signal;
    }
    if (remaining == 0) return 0;
    if (client.Queue->Stop()) {
        err << "error: the server demands an upgrade; " << remaining << " request(s) stay stored (ForceUpgrade)\n";
    } else if (auto hopeless = client.HopelessFailure(false)) {
        err << "error: " << *hopeless << "; " << remaining << " request(s) stay stored (ConnectionLost)\n";
    } else if (client.Queue->Idle()) {
        err << "error: " << remaining << " request(s) were sent but stay stored: no answer of the service came for "
            << "them within their retry limit." << client.LastFailureText() << " (Undecodable)\n";
    } else {
        err << "error: " << remaining << " request(s) still unanswered after " << timeout.count() / 1000.0
            << " seconds." << client.LastFailureText() << " (Timeout)\n";
    }
    return 1;
}

}  // namespace ConnectorCli
