/*
 * Serves the poll route by handing the caller's id and wait to the hub, and wraps what comes back
 * in an OK record.
 */
#include "apps/dev-server/push/PushPollHandler.h"

#include <chrono>

#include "apps/dev-server/handlers/JsonFields.h"

namespace DevServer {

void PushPollHandler::Register(Router& router) {
    // The route captures this handler's address, so the handler must outlive the route's use.
    router.Add("dev/push/poll", true, [this](const RequestContext& r) { return Poll(r); });
}

nlohmann::json PushPollHandler::Poll(const RequestContext& request) {
    const auto wait = std::chrono::milliseconds(JsonFields::Integer(request.Body, "waitMillis"));
    nlohmann::json messages = nlohmann::json::array();
    for (auto& message : hub_.Take(request.UserId, wait)) messages.push_back(std::move(message));
    return nlohmann::json{{"status", "OK"}, {"messages", std::move(messages)}};
}

}  // namespace DevServer
