#include "apps/connector-cli/SendCommand.h"

#include <memory>
#include <ostream>

#include "apps/connector-cli/FieldAssignments.h"
#include "apps/connector-cli/FrameLoop.h"
#include "apps/connector-cli/Interruption.h"
#include "connector/json/JsonValue.h"
#include "connector/log/CredentialMask.h"
#include "connector/request/RequestCatalogue.h"

namespace ConnectorCli {

int SendCommand::Run(ClientSetup& client, const Options& options, std::ostream& out, std::ostream& err) {
    using namespace VelmoraConnector;
    if (!RequestCatalogue::Contains(options.ClassName)) {
        err << "error: unknown request class " << options.ClassName << " (see --help for the list)\n";
        return 2;
    }

    auto answer = std::make_shared<std::optional<CatalogueAnswer>>();
    CatalogueQueueOptions queueOptions;
    queueOptions.limitedRetries = options.RetryLimit.has_value();
    queueOptions.retryLimit = options.RetryLimit.value_or(3);
    try {
        RequestCatalogue::Queue(
            *client.Queue, options.ClassName,
            JsonValue(FieldAssignments::FitToRequest(options.ClassName, options.Fields)),
            [answer](const CatalogueAnswer& received) { *answer = received; }, queueOptions);
    } catch (const std::exception& e) {
        err << "error: " << e.what() << " (InvalidFields)\n";
        return 2;
    }
    if (client.Queue->WaitingForLoginCount() > 0) {
        err << "error: " << options.ClassName << " needs a login; set userId and session in the config (NotLoggedIn)\n";
        return 1;
    }

    // Ends as soon as the queue has an outcome, or the transport meets a failure no retry
    // mends (a refused certificate) or none was asked for (a refused connection).
    const bool retries = options.RetryLimit.has_value();
    FrameLoop().RunUntil(
        *client.Queue, [&] { return answer->has_value() || client.HopelessFailure(retries).has_value(); },
        options.Timeout);
    if (!client.FinishStore(err)) return 1;
    if (const int signal = Interruption::Signal()) {
        err << "error: stopped by signal " << signal << " before an answer (Interrupted)\n";
        return 128 + signal;
    }
    if (!answer->has_value()) {
        if (auto hopeless = client.HopelessFailure(retries)) {
            err << "error: " << *hopeless << " (ConnectionLost)\n";
        } else {
            err << "error: no answer within " << options.Timeout.count() / 1000.0 << " seconds."
                << client.LastFailureText() << " (Timeout)\n";
        }
        return 1;
    }
    if (!(*answer)->Ok()) {
        const std::string reason = (*answer)->ErrorReason();
        err << "error: " << (*answer)->ErrorMessage() << (reason == "ConnectionLost" ? client.LastFailureText() : "")
            << " (" << reason << ")\n";
        return 1;
    }
    JsonValue shown = *(*answer)->Answer;
    if (!options.ShowCredentials) CredentialMask::MaskJson(shown);
    out << shown.dump(2) << "\n";
    return 0;
}

}  // namespace ConnectorCli
