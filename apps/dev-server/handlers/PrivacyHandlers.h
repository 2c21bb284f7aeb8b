#pragma once

#include <nlohmann/json.hpp>

#include "apps/dev-server/privacy/PrivacyLifecycle.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// The five privacy calls; every answer carries both request statuses as they stand.
class PrivacyHandlers {
public:
    PrivacyHandlers(StateStore& store, PrivacyLifecycle& lifecycle) : store_(store), lifecycle_(lifecycle) {}
    void Register(Router& router);

private:
    nlohmann::json Answer(std::int64_t userId, const PrivacyRecord& record) const;

    StateStore& store_;
    PrivacyLifecycle& lifecycle_;
};

}  // namespace DevServer
