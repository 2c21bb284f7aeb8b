#pragma once

#include <nlohmann/json.hpp>

#include "apps/dev-server/push/PushHub.h"
#include "apps/dev-server/routing/Router.h"

namespace DevServer {

// "dev/push/poll": a logged-in client fetches its own queued push messages, signed and
// encrypted like any other call. The one own field "waitMillis" (0..25000; values outside are
// taken as the nearest end) says how long to hold the call while nothing is queued.
class PushPollHandler {
public:
    explicit PushPollHandler(PushHub& hub) : hub_(hub) {}
    void Register(Router& router);

private:
    nlohmann::json Poll(const RequestContext& request);

    PushHub& hub_;
};

}  // namespace DevServer
