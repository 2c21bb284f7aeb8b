#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "apps/dev-server/config/DevServerConfig.h"
#include "apps/dev-server/handlers/CatalogueHandlers.h"
#include "apps/dev-server/privacy/PrivacyLifecycle.h"
#include "apps/dev-server/server/ProtocolPipeline.h"

namespace DevServer {

class AccountHandlers;
class GameHandlers;
class PrivacyHandlers;
class ProtocolCodec;
class ReplayGuard;
class Router;
class StateStore;
class TicketValidator;
class UpgradePolicy;
class UserStateHandlers;

// Everything that answers a protocol call, without HTTP: state, codec, checks, handlers and the
// pipeline. The HTTPS front owns one; tests and the fuzz target drive one in process.
class ProtocolStack {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970
    struct Settings {
        std::filesystem::path DatabaseFile = ":memory:";
        DevServerConfig Config;
        std::set<std::string> ForceUpgradeVersions;
        PrivacyLifecycle::Timing Privacy;
        std::int64_t MaxClockSkewMs = 10 * 60 * 1000;
        Clock Now;  // the system clock when empty
        CatalogueHandlers::Settings Catalogue;
    };

    explicit ProtocolStack(Settings settings);
    ~ProtocolStack();
    ProtocolStack(const ProtocolStack&) = delete;
    ProtocolStack& operator=(const ProtocolStack&) = delete;

    // One call; never throws. Every answer is a protocol answer: status 200 with the record, or
    // 500 with an encrypted server error (in the clear only when there is no vector to use).
    ProtocolPipeline::Answer Handle(const std::string& path, const std::string& vectorHeader,
                                    const std::string& body) const;
    // A 500 with the encrypted "internal error" record, for failures outside the pipeline.
    ProtocolPipeline::Answer InternalError(const std::string& vectorHeader) const;

    const ProtocolCodec& Codec() const { return *codec_; }
    StateStore& Store() { return *store_; }
    CatalogueHandlers& Catalogue() { return *catalogue_; }

private:
    Settings settings_;
    std::unique_ptr<StateStore> store_;
    std::unique_ptr<ProtocolCodec> codec_;
    std::unique_ptr<TicketValidator> tickets_;
    std::unique_ptr<ReplayGuard> replays_;
    std::unique_ptr<UpgradePolicy> upgrades_;
    std::unique_ptr<PrivacyLifecycle> privacy_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<AccountHandlers> account_;
    std::unique_ptr<UserStateHandlers> userState_;
    std::unique_ptr<GameHandlers> game_;
    std::unique_ptr<PrivacyHandlers> privacyHandlers_;
    std::unique_ptr<CatalogueHandlers> catalogue_;
    std::unique_ptr<ProtocolPipeline> pipeline_;
};

}  // namespace DevServer
