// connector-cli: sends any catalogue request through a real QueueExecutor, from a shell.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "apps/arguments/ArgumentRange.h"
#include "apps/arguments/CommandLine.h"
#include "apps/connector-cli/ClientSetup.h"
#include "apps/connector-cli/FieldAssignments.h"
#include "apps/connector-cli/ImageCommands.h"
#include "apps/connector-cli/Interruption.h"
#include "apps/connector-cli/PersistedCommands.h"
#include "apps/connector-cli/SendCommand.h"
#include "apps/connector-cli/WatchCommand.h"
#include "apps/connector-cli/WatchTargets.h"
#include "connector/log/ConnectorLog.h"
#include "connector/request/RequestCatalogue.h"

namespace {

std::string CatalogueHelp() {
    std::ostringstream text;
    text << "\nRequest classes and their own fields (the queue fills the common ones):\n";
    for (const auto& name : VelmoraConnector::RequestCatalogue::Names()) {
        const auto& attribute = VelmoraConnector::RequestCatalogue::Attribute(name);
        text << "  " << name << "  -> " << attribute.uri;
        if (attribute.persisted) text << "  [persisted]";
        if (!attribute.requiresLogin) text << "  [no login]";
        const auto keys = VelmoraConnector::RequestCatalogue::FieldKeys(name);
        if (!keys.empty()) {
            text << "\n      fields:";
            for (const auto& key : keys) text << " " << key;
        }
        text << "\n";
    }
    text << "\nValues given with --set are read as JSON when they are numbers, true, false, null,\n"
            "quoted strings, objects or arrays, and as text otherwise; FIELD may be dotted\n"
            "(--set user.username=alice). Answers are printed as JSON on standard output with\n"
            "sessions, tickets and passwords masked unless --show-credentials is given.\n"
            "Exit status: 0 answered, 1 the request failed (\"error: MESSAGE (REASON)\" on\n"
            "standard error), 2 the command line or config is wrong. A request fails as soon as\n"
            "the queue has given up on it, or the server's certificate is refused, or (without\n"
            "--retries) the connection is refused; a transport failure's own reason is part of\n"
            "the message. SIGINT and SIGTERM stop a command once the stored requests are written\n"
            "(exit 128 + the signal).\n";
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output carries only answers; the connector's log lines go to standard error.
    auto logger = spdlog::stderr_color_mt("connector");
    logger->set_level(spdlog::level::err);  // --verbose shows warnings, retries and traffic
    VelmoraConnector::ConnectorLog::SetLogger(logger);

    CLI::App app{
        "connector-cli: send connector requests from a shell.\n"
        "  connector-cli --config FILE send CLASS [--set FIELD=VALUE ...]\n"
        "  connector-cli --config FILE --store-dir DIR persisted list\n"
        "  connector-cli --config FILE --store-dir DIR persisted send\n"
        "  connector-cli --config FILE image upload FILE\n"
        "  connector-cli --config FILE image get URL [--etag TAG] [--out FILE]\n"
        "  connector-cli --config FILE watch PATH [--interval SECONDS] [--count N]\n"
        "The config file is JSON with apiUrl, applicationId or applicationKey, sharedKeyHex,\n"
        "fileStoreSaltHex, encodePrefix, signingSalt, sessionFallback, userAgent, caFile,\n"
        "userId, session, version, platform, locale, deviceModel, osVersion and premium."};
    app.require_subcommand(1);
    app.footer(CatalogueHelp());

    std::string configFile;
    std::optional<std::string> storeDir;
    double timeoutSeconds = 60;
    bool verbose = false;
    app.add_option("--config", configFile, "connector config file (JSON)")->required();
    app.add_option("--store-dir", storeDir, "keep persisted requests in this folder (a FilePersistence)");
    app.add_option("--timeout", timeoutSeconds, "give up after this many seconds (default 60)")
        ->check(AppArguments::ArgumentRange::Decimal(0.001, 86400));
    app.add_flag("--verbose", verbose, "show the connector's log lines (credentials masked)");

    auto* send = app.add_subcommand("send", "queue one request of a catalogue class and print its answer");
    std::string className;
    std::vector<std::string> assignments;
    std::optional<std::int32_t> retryLimit;
    bool showCredentials = false;
    send->add_option("CLASS", className, "request class, e.g. RequestSettings")->required();
    send->add_option("--set", assignments, "FIELD=VALUE for one of the request's own fields (repeatable)");
    send->add_option("--retries", retryLimit,
                     "give up after this many failed connections (default: keep trying until --timeout, but end at "
                     "once on a refused connection)")
        ->check(AppArguments::ArgumentRange::Whole(0, 1000000));
    send->add_flag("--show-credentials", showCredentials, "print sessions and passwords of the answer unmasked");

    auto* persisted = app.add_subcommand("persisted", "the requests kept in --store-dir until answered");
    persisted->require_subcommand(1);
    auto* list = persisted->add_subcommand("list", "print the stored requests (credentials masked)");
    auto* sendStored = persisted->add_subcommand("send", "send every stored request and wait for the answers");

    auto* image = app.add_subcommand("image", "upload or download an image at the storage the server hands out");
    image->require_subcommand(1);
    auto* imageUpload = image->add_subcommand("upload",
                                              "begin upload, POST the file as a form, complete upload; "
                                              "prints the image's location as JSON");
    std::string uploadFile;
    imageUpload->add_option("FILE", uploadFile, "the image file (sent as image/jpeg)")
        ->required()
        ->check(CLI::ExistingFile);
    auto* imageGet = image->add_subcommand(
        "get", "download an image; prints {\"status\",\"cacheKey\",\"width\",\"height\",\"error\"}");
    ConnectorCli::ImageCommands::GetOptions getOptions;
    imageGet->add_option("URL", getOptions.Url, "the image's address")->required();
    imageGet->add_option("--etag", getOptions.ETag, "the cache key (ETag) of the copy you hold: sent as If-None-Match");
    imageGet->add_option("--out", getOptions.OutFile, "write the downloaded bytes to this file when FOUND");

    auto* watch = app.add_subcommand(
        "watch", "follow an observable path: one JSON line {\"path\",\"answer\"} per answer, refreshed on pushes");
    ConnectorCli::WatchCommand::Options watchOptions;
    watch
        ->add_option("PATH", watchOptions.Path,
                     std::string("the path, written with \"/\": ") + ConnectorCli::WatchTargets::Paths())
        ->required();
    watch
        ->add_option("--interval", watchOptions.IntervalSeconds, "also refresh when this many seconds pass without one")
        ->check(AppArguments::ArgumentRange::Decimal(0.001, 86400));
    watch->add_option("--count", watchOptions.Count, "exit 0 after this many answers (else run until stopped)")
        ->check(AppArguments::ArgumentRange::Whole(1, 1000000000));

    if (const auto code = AppArguments::CommandLine::Parse(app, argc, argv, " (Arguments)")) return *code;
    if (verbose) logger->set_level(spdlog::level::debug);
    ConnectorCli::Interruption::Install();
    const auto timeout = std::chrono::milliseconds(static_cast<std::int64_t>(timeoutSeconds * 1000));

    ConnectorCli::ClientSetup client;
    try {
        client = ConnectorCli::ClientSetup::Build(configFile, storeDir);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << " (Config)\n";
        return 2;
    }

    if (send->parsed()) {
        ConnectorCli::SendCommand::Options options;
        options.ClassName = className;
        try {
            options.Fields = ConnectorCli::FieldAssignments::Parse(assignments);
        } catch (const std::exception& e) {
            std::cerr << "error: " << e.what() << " (InvalidFields)\n";
            return 2;
        }
        options.Timeout = timeout;
        options.RetryLimit = retryLimit;
        options.ShowCredentials = showCredentials;
        return ConnectorCli::SendCommand::Run(client, options, std::cout, std::cerr);
    }
    if (imageGet->parsed()) {
        getOptions.Timeout = timeout;
        return ConnectorCli::ImageCommands::Get(client, getOptions, std::cout, std::cerr);
    }
    if (imageUpload->parsed()) {
        ConnectorCli::ImageCommands::UploadOptions uploadOptions;
        uploadOptions.File = uploadFile;
        uploadOptions.Timeout = timeout;
        return ConnectorCli::ImageCommands::Upload(client, uploadOptions, std::cout, std::cerr);
    }
    if (watch->parsed()) {
        // A watch with a count gives up after --timeout; one without runs until stopped unless
        // a time-out is given.
        if (watchOptions.Count || app.count("--timeout") > 0) watchOptions.Timeout = timeout;
        return ConnectorCli::WatchCommand::Run(client, watchOptions, std::cout, std::cerr);
    }
    if (list->parsed()) return ConnectorCli::PersistedCommands::List(client, std::cout, std::cerr);
    if (sendStored->parsed()) return ConnectorCli::PersistedCommands::Send(client, timeout, std::cout, std::cerr);
    return 2;
}
