#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "apps/dev-server/config/DevServerConfig.h"
#include "apps/dev-server/faults/FaultInjector.h"
#include "apps/dev-server/handlers/CatalogueHandlers.h"
#include "apps/dev-server/helpcentre/HelpCentreRoutes.h"
#include "apps/dev-server/privacy/PrivacyLifecycle.h"
#include "apps/dev-server/server/ConnectionGuard.h"
#include "apps/dev-server/server/ProtocolPipeline.h"

namespace httplib {
class SSLServer;
}

namespace DevServer {

class ProtocolStack;
class RequestStats;

// The HTTPS front: binds to 127.0.0.1 only, hands every POST to the protocol stack and
// applies the faults a test asked for. GET /dev/stats reports what arrived.
class DevServer {
public:
    // Bodies past this are refused (413), whatever their transfer encoding.
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    struct Options {
        std::filesystem::path CertificateFile;
        std::filesystem::path KeyFile;
        std::filesystem::path DatabaseFile;
        DevServerConfig Config;
        FaultInjector::Settings Faults;
        std::set<std::string> ForceUpgradeVersions;
        PrivacyLifecycle::Timing Privacy;
        std::int64_t MaxClockSkewMs = 10 * 60 * 1000;
        CatalogueHandlers::Settings Catalogue;
        ConnectionGuard::Limits Connections;
        HelpCentreRoutes::Settings HelpCentre;
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds to `port` (0: a free one) and returns the port bound. Throws when it cannot.
    int Bind(int port);
    // Serves until Stop(); returns false when the server failed.
    bool Run();
    void Stop();

private:
    void InstallRoutes();
    ProtocolPipeline::Answer FixedStatusAnswer(int status, const std::string& vectorHeader) const;

    Options options_;
    FaultInjector faults_;
    std::unique_ptr<ProtocolStack> stack_;
    std::unique_ptr<RequestStats> stats_;
    ConnectionGuard connections_;  // outlives the server's connections
    std::unique_ptr<httplib::SSLServer> http_;
};

}  // namespace DevServer
