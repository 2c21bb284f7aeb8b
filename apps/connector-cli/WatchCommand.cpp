#include "apps/connector-cli/WatchCommand.h"

#include <ostream>
#include <thread>

#include "apps/connector-cli/Interruption.h"
#include "apps/connector-cli/WatchTargets.h"
#include "connector/log/CredentialMask.h"
#include "connector/push/DevPushPoller.h"
#include "connector/push/FirebaseClientPushReceiver.h"
#include "connector/store/MemoryPersistence.h"

namespace ConnectorCli {

int WatchCommand::Run(ClientSetup& client, const Options& options, std::ostream& out, std::ostream& err) {
    using namespace VelmoraConnector;
    if (client.Queue->IsLoggedOut()) {
        err << "error: watch needs a login; set userId and session in the config (NotLoggedIn)\n";
        return 1;
    }
    const ObservablePath path = ObservablePath::Parse(options.Path);

    WatchContext context;
    context.Queue = client.Queue;
    context.Pushes = std::make_shared<ClientPushHandler>();
    // Answers are filed where persisted requests are kept, when a store is given.
    context.Cache = std::make_shared<VelmoraCache>(client.Store ? std::static_pointer_cast<IPersistence>(client.Store)
                                                                : std::make_shared<MemoryPersistence>());
    context.IntervalSeconds = options.IntervalSeconds;
    std::int64_t lines = 0;
    std::optional<std::string> failed;  // with a count, a failed request ends the watch
    context.Deliver = [&](const ObservablePath& notified, const std::optional<JsonValue>& answer) {
        if (!answer) {
            const std::string what = "the request for " + notified.ToString() + " failed." + client.LastFailureText();
            if (options.Count) {
                failed = what;
            } else {
                err << "watch: " << what << " Waiting for the next change\n";
            }
            return;
        }
        JsonValue shown = *answer;
        CredentialMask::MaskJson(shown);
        out << JsonValue{{"path", notified.ToString()}, {"answer", shown}}.dump() << std::endl;
        ++lines;
    };

    std::unique_ptr<ObservableHandler> watch;
    try {
        watch = WatchTargets::Make(path, context);
    } catch (const std::exception& e) {
        err << "error: " << e.what() << " (InvalidPath)\n";
        return 2;
    }
    auto receiver = std::make_shared<FirebaseClientPushReceiver>(context.Pushes);
    DevPushPoller poller(client.Queue, receiver, options.PollWaitMillis);

    watch->Notify();  // the current state first
    const auto frame = std::chrono::milliseconds(16);
    const auto started = std::chrono::steady_clock::now();
    auto next = started;
    while (!options.Count || lines < *options.Count) {
        client.Queue->Update();
        poller.Update();
        watch->Update();
        if (failed) {
            err << "error: " << *failed << " " << lines << " of " << *options.Count << " answers (RequestFailed)\n";
            return 1;
        }
        if (const int signal = Interruption::Signal()) {
            watch->Destroy();
            return 128 + signal;
        }
        if (options.Timeout && std::chrono::steady_clock::now() - started >= *options.Timeout) {
            err << "error: " << lines << " of " << (options.Count ? std::to_string(*options.Count) : "the")
                << " answers within " << options.Timeout->count() / 1000.0 << " seconds (Timeout)\n";
            return options.Count ? 1 : 0;
        }
        next += frame;
        std::this_thread::sleep_until(next);
    }
    watch->Destroy();
    return 0;
}

}  // namespace ConnectorCli
