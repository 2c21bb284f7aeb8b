#pragma once

#include <nlohmann/json.hpp>

#include "apps/dev-server/handlers/PublicBaseUrl.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/ShareTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace httplib {
class Server;
}

namespace DevServer {

// Share links and their install count. Opening a link (GET) stands for one install made
// through it, as the store's referral would report.
class ShareHandlers {
public:
    ShareHandlers(StateStore& store, const PublicBaseUrl& baseUrl) : baseUrl_(baseUrl), shares_(store) {}
    void Register(Router& router);
    void Install(httplib::Server& server);

private:
    const PublicBaseUrl& baseUrl_;
    ShareTable shares_;
};

}  // namespace DevServer
