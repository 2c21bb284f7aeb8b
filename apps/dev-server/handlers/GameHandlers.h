#pragma once

#include <nlohmann/json.hpp>

#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Settings and analytics events. The "/kestro/" forms reach the same handlers.
class GameHandlers {
public:
    explicit GameHandlers(StateStore& store) : store_(store) {}
    void Register(Router& router);

private:
    nlohmann::json Settings(const RequestContext& request);
    nlohmann::json Events(const RequestContext& request);
    nlohmann::json CustomEvent(const RequestContext& request);

    StateStore& store_;
};

}  // namespace DevServer
