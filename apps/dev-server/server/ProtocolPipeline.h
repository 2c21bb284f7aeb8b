#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "apps/dev-server/config/DevServerConfig.h"
#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/protocol/ReplayGuard.h"
#include "apps/dev-server/protocol/TicketValidator.h"
#include "apps/dev-server/protocol/UpgradePolicy.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// One protocol exchange, free of HTTP: decrypt, check nesting, ticket, replay, application,
// version and login, run the handler, encrypt the answer. Failures become status 500 with a
// server error record; texts that are not UTF-8 are written with U+FFFD, never thrown over.
class ProtocolPipeline {
public:
    struct Answer {
        int Status = 200;
        std::string Body;
        std::string Outcome;  // for the server's log: "OK" or the error message
        bool Encrypted = true;
    };
    using Clock = std::function<std::int64_t()>;

    ProtocolPipeline(const DevServerConfig& config, const ProtocolCodec& codec, const TicketValidator& tickets,
                     ReplayGuard& replays, const UpgradePolicy& upgrades, const Router& router, StateStore& store,
                     Clock clock);

    Answer Handle(const std::string& path, const std::string& vectorHeader, const std::string& body) const;

private:
    void CheckApplication(const nlohmann::json& request) const;
    void CheckSession(const nlohmann::json& request) const;

    const DevServerConfig& config_;
    const ProtocolCodec& codec_;
    const TicketValidator& tickets_;
    ReplayGuard& replays_;
    const UpgradePolicy& upgrades_;
    const Router& router_;
    StateStore& store_;
    Clock clock_;
};

}  // namespace DevServer
