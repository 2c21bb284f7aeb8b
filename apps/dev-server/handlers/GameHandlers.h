#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// Settings and analytics events. The "/kestro/" forms reach the same handlers.
class GameHandlers {
public:
    // How long a booked events batch is remembered: a client that lost the answer sends it again
    // within seconds to minutes (its pauses grow to two); an identical batch after that is booked
    // again, as a new one.
    static constexpr std::int64_t kBatchMemoryMs = 30 * 60 * 1000;

    explicit GameHandlers(StateStore& store) : store_(store) {}
    void Register(Router& router);

private:
    nlohmann::json Settings(const RequestContext& request);
    nlohmann::json Events(const RequestContext& request);
    nlohmann::json CustomEvent(const RequestContext& request);

    StateStore& store_;
};

}  // namespace DevServer
