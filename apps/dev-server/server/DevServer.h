#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "apps/dev-server/config/DevServerConfig.h"
#include "apps/dev-server/faults/FaultInjector.h"
#include "apps/dev-server/handlers/CatalogueHandlers.h"
#include "apps/dev-server/privacy/PrivacyLifecycle.h"
#include "apps/dev-server/server/ProtocolPipeline.h"

namespace httplib {
class SSLServer;
}

namespace DevServer {

class AccountHandlers;
class GameHandlers;
class PrivacyHandlers;
class ProtocolCodec;
class RequestStats;
class Router;
class StateStore;
class TicketValidator;
class UpgradePolicy;
class UserStateHandlers;

// The HTTPS front: binds to 127.0.0.1 only, hands every POST to the protocol pipeline and
// applies the faults a test asked for. GET /dev/stats reports what arrived.
class DevServer {
public:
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
    std::unique_ptr<StateStore> store_;
    std::unique_ptr<ProtocolCodec> codec_;
    std::unique_ptr<TicketValidator> tickets_;
    std::unique_ptr<UpgradePolicy> upgrades_;
    std::unique_ptr<PrivacyLifecycle> privacy_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<AccountHandlers> account_;
    std::unique_ptr<UserStateHandlers> userState_;
    std::unique_ptr<GameHandlers> game_;
    std::unique_ptr<PrivacyHandlers> privacyHandlers_;
    std::unique_ptr<CatalogueHandlers> catalogue_;
    std::unique_ptr<ProtocolPipeline> pipeline_;
    std::unique_ptr<RequestStats> stats_;
    std::unique_ptr<httplib::SSLServer> http_;
};

}  // namespace DevServer
