/*
 * Carries out one privacy verb and prints its result as a line of JSON. The callbacks of the verbs
 * only record a name; the final callback of the parent then starts Run with the complete options.
 * Run builds a DemoHost, logs in, sends the request and turns frames until a receiver has stored
 * the answer. It returns 0 on success, 1 for a failed or late answer and 2 when the host cannot be
 * set up.
 */
#include "apps/centre-demo/PrivacyCommand.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/arguments/ArgumentRange.h"
#include "apps/centre-demo/DemoHost.h"
#include "apps/centre-demo/ModelJson.h"
#include "centre/privacy/PrivacyManager.h"
#include "connector/request/catalogue/RequestSettings.h"

namespace CentreDemo {
namespace {

struct PrivacyOptions {
    std::string verb;
    std::string email;
    DemoHost::Options host;
    bool showCredentials = false;
    double timeoutSeconds = 60;
};

// Hands the code back so that a caller can print the message and leave in one return statement.
int Fail(const std::string& message, int code) {
    std::cerr << "error: " << message << "\n";
    return code;
}

// Shared by "terms" and "settings", so both print the same form, such as
// {"hasAcceptedTerms":true}.
int PrintFlag(bool accepted) {
    nlohmann::ordered_json out;
    out["hasAcceptedTerms"] = accepted;
    std::cout << out.dump() << "\n";
    return 0;
}

int Run(const PrivacyOptions& options) {
    // Declared outside the try so that it lives to the end of Run, while only its construction
    // maps to status 2.
    std::unique_ptr<DemoHost> host;
    try {
        host = std::make_unique<DemoHost>(options.host);
    } catch (const std::exception& e) {
        return Fail(e.what(), 2);
    }
    auto& privacy = host->Privacy();
    // Answered before LogIn, so this verb registers no user and needs no server.
    if (options.verb == "terms") return PrintFlag(privacy.HasAcceptedTermsOfService());

    // Fractions of a millisecond are cut: 1.2345 s becomes 1234 ms, and the smallest value
    // allowed, 0.001, still gives 1 ms. The limit holds for each wait, so with 60 the login and
    // the request together may take about 120 seconds.
    const auto timeout = std::chrono::milliseconds(static_cast<std::int64_t>(options.timeoutSeconds * 1000));
    if (auto failure = host->LogIn(timeout)) return Fail(*failure, 1);

    if (options.verb == "settings") {
        VelmoraConnector::RequestSettings request;
        std::optional<std::string> failure;
        // The receiver writes to these locals by reference, so no Update may run once this block
        // has been left.
        bool answered = false;
        host->Queue().QueueRequest(request, [&](std::shared_ptr<VelmoraConnector::Settings> settings,
                                                std::shared_ptr<VelmoraConnector::Error> error) {
            answered = true;
            // Null settings mean failure, and error may be null as well, hence the fallback text.
            if (!settings) failure = error ? error->Message : std::string("no settings came back");
        });
        // The manager's listener runs right after this receiver, in the same Update.
        if (!host->RunUntil([&] { return answered; }, timeout)) return Fail("no answer in time", 1);
        if (failure) return Fail(*failure, 1);
        return PrintFlag(privacy.HasAcceptedTermsOfService());
    }

    std::optional<VokCenterTool::PrivacyResponseModel> model;
    // The copy lets the model be printed after the callback has returned. A model that reports a
    // failure ends the wait just as a good one does.
    auto receive = [&](const VokCenterTool::PrivacyResponseModel& m) { model = m; };
    // A verb added to the table below without a branch here would send nothing and end with "no
    // answer in time".
    if (options.verb == "status")
        privacy.GetPrivacyRequestStatus(receive);
    else if (options.verb == "export")
        privacy.RequestDataDump(options.email, receive);
    else if (options.verb == "remove")
        privacy.RequestDataRemoval(receive);
    else if (options.verb == "cancel")
        privacy.CancelDataRemoval(receive);
    else if (options.verb == "accept-terms")
        privacy.AcceptTermsOfService(receive);
    if (!host->RunUntil([&] { return model.has_value(); }, timeout)) return Fail("no answer in time", 1);
    // Text from the server may be any bytes: invalid UTF-8 is printed as U+FFFD, not thrown.
    std::cout
        << ModelJson(*model, options.showCredentials).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
    // The JSON is already out at this point, so a refused request still leaves its full record on
    // standard output, with the message on standard error and status 1.
    if (!model->Success()) return Fail(model->ErrorMessage().value_or("the request failed"), 1);
    return 0;
}

}  // namespace

void AddPrivacyCommand(CLI::App& app, int& exitCode) {
    // Owned jointly by the callbacks, which run during the parse when this function is long over.
    auto options = std::make_shared<PrivacyOptions>();
    auto* privacy = app.add_subcommand("privacy", "privacy requests through the centre's privacy manager");
    privacy->require_subcommand(1);
    privacy->add_option("--config", options->host.ConfigFile, "connector config file (JSON, as connector-cli reads)")
        ->required()
        ->check(CLI::ExistingFile);
    privacy->add_option("--data-dir", options->host.DataDir, "folder of the preference store (terms flag)")->required();
    privacy->add_option("--store-dir", options->host.StoreDir,
                        "the connector's file store; also keeps the demo's login between runs");
    privacy->add_flag("--show-credentials", options->showCredentials, "print the export's password unmasked");
    privacy->add_option("--timeout", options->timeoutSeconds, "give up after this many seconds (default 60)")
        ->check(AppArguments::ArgumentRange::Decimal(0.001, 86400));

    const std::pair<const char*, const char*> verbs[] = {
        {"status", "the status of the data export and of the data removal"},
        {"remove", "ask for removal of the user's data"},
        {"cancel", "cancel a pending data removal"},
        {"accept-terms", "accept the terms of service (locally at once, then on the server)"},
        {"settings", "send RequestSettings through the queue and print the terms flag the manager then holds"},
        {"terms", "print the stored terms flag (nothing is sent)"},
    };
    // These verbs take no argument of their own; export needs EMAIL and is therefore added
    // separately.
    for (const auto& [name, help] : verbs) {
        auto* verb = privacy->add_subcommand(name, help);
        // Lets the parent's options follow the verb, as in "privacy status --timeout 5".
        verb->fallthrough();
        verb->callback([options, name = std::string(name)] { options->verb = name; });
    }
    auto* exportVerb = privacy->add_subcommand("export", "ask for a copy of the user's data at EMAIL");
    exportVerb->fallthrough();
    exportVerb->add_option("EMAIL", options->email, "where the export goes")->required();
    exportVerb->callback([options] { options->verb = "export"; });
    // Runs once every option, before or after the verb, has been read.
    privacy->final_callback([options, &exitCode] { exitCode = Run(*options); });
}

}  // namespace CentreDemo
