#include "apps/dev-server/handlers/GameHandlers.h"

#include <string>
#include <vector>

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"

namespace DevServer {

void GameHandlers::Register(Router& router) {
    router.Add("game/common/settings", true, [this](const RequestContext& r) { return Settings(r); });
    router.Add("game/common/events", true, [this](const RequestContext& r) { return Events(r); });
    router.Add("game/common/registerCustomEvent", true, [this](const RequestContext& r) { return CustomEvent(r); });
}

nlohmann::json GameHandlers::Settings(const RequestContext& request) {
    auto user = store_.FindUser(request.UserId);
    if (!user) throw ServerFailure("user_not_found", "no user with number " + std::to_string(request.UserId));
    return AnswerRecords::Settings(user->AcceptedTerms, JsonFields::String(request.Body, "adConfigId"), request.NowMs);
}

nlohmann::json GameHandlers::Events(const RequestContext& request) {
    const std::string header = JsonFields::String(request.Body, "header");
    const nlohmann::json& events = JsonFields::Array(request.Body, "events");
    std::vector<std::string> payloads;
    payloads.reserve(events.size());
    for (const auto& event : events) {
        if (!event.is_string()) JsonFields::Malformed("events", "a list of strings");
        payloads.push_back(event.get<std::string>());
    }
    // A persisted batch comes again, signed anew, when its answer was lost on the way: what it
    // carries apart from the signature and the send's own times names the batch.
    nlohmann::json batch = request.Body;
    for (const char* perSend : {"ticket", "timestamp", "localTimestamp", "session"}) batch.erase(perSend);
    const std::string digest = SecretHasher::Sha256Hex(
        request.Uri + "\n" + batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    store_.AddEventBatch(request.UserId, "gui", header, payloads, digest, request.NowMs,
                         request.NowMs - kBatchMemoryMs);
    return AnswerRecords::Ok();
}

nlohmann::json GameHandlers::CustomEvent(const RequestContext& request) {
    const std::string name = JsonFields::String(request.Body, "eventName");
    if (name.empty()) throw ServerFailure("invalid event", "the request carries no eventName");
    const auto tracks = request.Body.find("tracks");
    // Dumped whatever its kind, so a text keeps its quotes here, unlike in Events. Missing or null
    // tracks give an empty payload.
    const std::string payload = tracks != request.Body.end() && !tracks->is_null() ? tracks->dump() : std::string();
    store_.AddEvent(request.UserId, "custom", name, payload, request.NowMs);
    return AnswerRecords::Ok();
}

}  // namespace DevServer
