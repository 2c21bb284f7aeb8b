#include "apps/dev-server/handlers/UserStateHandlers.h"

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {
namespace {

std::string RequireType(const RequestContext& request) {
    std::string type = JsonFields::String(request.Body, "userStateType");
    // An empty type is refused before the store is touched, so no state is ever kept under an
    // empty name.
    if (type.empty()) throw ServerFailure("entity not found", "the request names no userStateType");
    return type;
}

}  // namespace

void UserStateHandlers::Register(Router& router) {
    router.Add("userstate/readUserState2", true, [this](const RequestContext& r) { return Read(r); });
    router.Add("userstate/writeUserState2", true, [this](const RequestContext& r) { return Write(r); });
}

nlohmann::json UserStateHandlers::Read(const RequestContext& request) {
    return AnswerRecords::UserState(store_.ReadUserState(request.UserId, RequireType(request)));
}

nlohmann::json UserStateHandlers::Write(const RequestContext& request) {
    const std::string type = RequireType(request);
    std::optional<std::string> data;
    if (JsonFields::Has(request.Body, "userStateData")) data = JsonFields::String(request.Body, "userStateData");
    store_.WriteUserState(request.UserId, type, data);
    return AnswerRecords::UserState(data);
}

}  // namespace DevServer
