#pragma once

#include <nlohmann/json.hpp>

#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Per-user JSON texts kept by type; the server carries them without reading them.
class UserStateHandlers {
public:
    explicit UserStateHandlers(StateStore& store) : store_(store) {}
    void Register(Router& router);

private:
    nlohmann::json Read(const RequestContext& request);
    nlohmann::json Write(const RequestContext& request);

    StateStore& store_;
};

}  // namespace DevServer
