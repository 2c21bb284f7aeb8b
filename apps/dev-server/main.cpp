// dev-server: a loopback stand-in for the connector's backend, for tests and local development.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <pthread.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "apps/arguments/ArgumentRange.h"
#include "apps/arguments/CommandLine.h"
#include "apps/dev-server/config/DevServerConfig.h"
#include "apps/dev-server/faults/FaultInjector.h"
#include "apps/dev-server/server/DevServer.h"
#include "apps/dev-server/tls/CertificateMaker.h"

namespace {

std::chrono::milliseconds Seconds(double seconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0));
}

}  // namespace

using AppArguments::ArgumentRange;

int main(int argc, char** argv) {
    // Standard output carries only the "listening on" line; logs go to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("dev-server"));

    CLI::App app{
        "dev-server: HTTPS stand-in for the connector's backend, on 127.0.0.1 only.\n"
        "Make a certificate once with --make-cert DIR, then run with --cert DIR/server.pem\n"
        "--key DIR/server-key.pem --config FILE and point the client's caFile at DIR/ca.pem."};
    app.footer(
        "\nEvery POST is one protocol call: the body is decrypted with the shared key and the\n"
        "\"payload-session\" vector, the ticket is checked, and the answer comes back encrypted with\n"
        "the same key and vector: status 200 and the answer record, or 500 and {\"message\",\n"
        "\"description\"}. GET /dev/stats lists what arrived, per URI, and the dropped connections.\n"
        "Standard output holds only the \"listening on\" line; the log goes to standard error.");
    int port = 0;
    std::string certFile, keyFile, makeCertDir, dbFile = "dev-server.db", configFile;
    std::vector<std::string> forceUpgrade, fixedStatus, garbageFor;
    double dumpDelay = 10, dumpExpiry = 0, removalDelay = 30, maxSkew = 600;
    std::int64_t dropConnections = 0, delayMs = 0;
    std::size_t maxLongPolls = 4, pushQueueLimit = 100, maxImageBytes = 512 * 1024;
    double tokenLifetime = 24 * 3600, onlineWindow = 300;

    app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one (printed on the first line)")
        ->check(ArgumentRange::Whole(0, 65535));
    app.add_option("--cert", certFile, "server certificate (PEM)");
    app.add_option("--key", keyFile, "server private key (PEM)");
    app.add_option("--make-cert", makeCertDir,
                   "write DIR/ca.pem, DIR/server.pem and DIR/server-key.pem for 127.0.0.1 and localhost, then exit");
    app.add_option("--db", dbFile, "SQLite file holding the server's state (default dev-server.db)");
    app.add_option("--config", configFile, "JSON config with the shared secrets (the client's config file)");
    app.add_option("--force-upgrade", forceUpgrade,
                   "answer \"force upgrade\" to this application version (repeatable)");
    app.add_option("--dump-delay", dumpDelay, "seconds until a data export is READY (default 10)")
        ->check(ArgumentRange::Decimal(0, 1e9));
    app.add_option("--dump-expiry", dumpExpiry, "seconds a READY export lasts before EXPIRED; 0 never (default 0)")
        ->check(ArgumentRange::Decimal(0, 1e9));
    app.add_option("--removal-delay", removalDelay, "seconds until a data removal is carried out (default 30)")
        ->check(ArgumentRange::Decimal(0, 1e9));
    app.add_option("--max-clock-skew", maxSkew, "seconds a ticket's timestamp may be off; 0 no check (default 600)")
        ->check(ArgumentRange::Decimal(0, 1e9));
    app.add_option("--drop-connections", dropConnections, "fault: refuse the TLS handshake of the first N connections")
        ->check(ArgumentRange::Whole(0, 1000000000));
    app.add_option("--delay-ms", delayMs, "fault: wait this many milliseconds before every answer")
        ->check(ArgumentRange::Whole(0, 1000000000));
    app.add_option("--status-for", fixedStatus, "fault: URI=STATUS answers that URI with that status (repeatable)");
    app.add_option("--garbage-for", garbageFor,
                   "fault: answer this URI with 200 and a body that does not decrypt (repeatable)");
    app.add_option("--max-long-polls", maxLongPolls,
                   "push polls held open at once (default 4); further polls are answered at once")
        ->check(ArgumentRange::Whole(0, 64));
    app.add_option("--push-queue-limit", pushQueueLimit, "push messages kept per user, oldest dropped (default 100)")
        ->check(ArgumentRange::Whole(1, 10000));
    app.add_option("--max-image-bytes", maxImageBytes, "largest image upload accepted (default 524288)")
        ->check(ArgumentRange::Whole(1, 1000 * 1000));
    app.add_option("--account-token-lifetime", tokenLifetime, "seconds an account token stays valid (default 86400)")
        ->check(ArgumentRange::Decimal(0.001, 1e9));
    app.add_option("--online-window", onlineWindow,
                   "seconds a user counts as online after its last presence update (default 300)")
        ->check(ArgumentRange::Decimal(0.001, 1e9));
    double requestTimeout = 10;
    std::size_t maxPerPeer = 32, maxConnections = 96;
    app.add_option("--request-timeout", requestTimeout,
                   "seconds a connection has to deliver each whole request (default 10)")
        ->check(ArgumentRange::Decimal(0.1, 3600));
    app.add_option("--max-connections-per-peer", maxPerPeer,
                   "connections one client address may hold at once (default 32)")
        ->check(ArgumentRange::Whole(1, 96));
    app.add_option("--max-connections", maxConnections, "connections held at once in all (default 96)")
        ->check(ArgumentRange::Whole(1, 96));
    std::string helpCentreDir = DevServer::HelpCentreRoutes::DefaultContentDir().string();
    int helpCentrePerPage = 30;
    app.add_option("--helpcentre", helpCentreDir, "folder of the help centre served under /api/v2/help_center/");
    app.add_option("--helpcentre-per-page", helpCentrePerPage, "help-centre list entries per page (default 30)")
        ->check(ArgumentRange::Whole(1, 100));
    if (const auto code = AppArguments::CommandLine::Parse(app, argc, argv)) return *code;

    try {
        if (!makeCertDir.empty()) {
            const auto files = DevServer::CertificateMaker::Make(makeCertDir);
            std::cout << "wrote " << files.CaCertificate.string() << ", " << files.ServerCertificate.string() << ", "
                      << files.ServerKey.string() << std::endl;
            return 0;
        }
        if (certFile.empty() || keyFile.empty() || configFile.empty()) {
            std::cerr << "dev-server: --cert, --key and --config are required (see --help)\n";
            return 2;
        }

        DevServer::DevServer::Options options;
        options.CertificateFile = certFile;
        options.KeyFile = keyFile;
        options.DatabaseFile = dbFile;
        options.Config = DevServer::DevServerConfig::Load(configFile);
        options.Faults.DropFirstConnections = dropConnections;
        options.Faults.AnswerDelay = std::chrono::milliseconds(delayMs);
        for (const auto& entry : fixedStatus)
            options.Faults.FixedStatus.insert(DevServer::FaultInjector::ParseFixedStatus(entry));
        options.Faults.GarbageBody.insert(garbageFor.begin(), garbageFor.end());
        options.ForceUpgradeVersions.insert(forceUpgrade.begin(), forceUpgrade.end());
        options.Privacy.DumpDelay = Seconds(dumpDelay);
        options.Privacy.DumpExpiry = Seconds(dumpExpiry);
        options.Privacy.RemovalDelay = Seconds(removalDelay);
        options.MaxClockSkewMs = Seconds(maxSkew).count();
        options.Catalogue.Push.MaxWaitingPolls = maxLongPolls;
        options.Catalogue.Push.QueueLimit = pushQueueLimit;
        options.Catalogue.MaxImageBytes = maxImageBytes;
        options.Catalogue.Users.AccountTokenLifetimeMs = Seconds(tokenLifetime).count();
        options.Catalogue.Friends.OnlineWindowMs = Seconds(onlineWindow).count();
        // Offline users are looked for a few times per window, at least once a second.
        options.Catalogue.OfflineSweep =
            std::clamp(std::chrono::milliseconds(options.Catalogue.Friends.OnlineWindowMs / 4),
                       std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
        options.Connections.RequestDeadline = Seconds(requestTimeout);
        options.Connections.MaxPerPeer = maxPerPeer;
        options.Connections.MaxTotal = maxConnections;
        options.HelpCentre = {helpCentreDir, helpCentrePerPage};

        // Signals are taken by one thread so that a stop request ends the server cleanly.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        DevServer::DevServer server(std::move(options));
        const int bound = server.Bind(port);
        std::cout << "listening on https://127.0.0.1:" << bound << "/" << std::endl;

        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        const bool served = server.Run();
        pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper if the server ended by itself
        stopper.join();
        spdlog::info("stopped");
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "dev-server: " << e.what() << "\n";
        return 1;
    }
}
