#pragma once

#include <optional>
#include <string>
#include <utility>

#include "connector/records/UserStateResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

// The user state travels as a JSON text inside the request.
class RequestWriteUserState2 : public Request<UserStateResponse> {
public:
    RequestWriteUserState2() = default;
    // `userStateData` is the JSON text of `userState`, every field written.
    RequestWriteUserState2(std::optional<std::string> userStateType, const Record& userState)
        : userStateData(userState.ToJsonText()), userStateType(std::move(userStateType)) {}

    std::optional<std::string> userStateData;
    std::optional<std::string> userStateType;

    template <class V>
    void Fields(V& v) {
        v("userStateData", userStateData);
        v("userStateType", userStateType);
    }
    VELMORA_REQUEST(RequestWriteUserState2, Request<UserStateResponse>,
                    {.uri = "userstate/writeUserState2",
                     .description = "Writes the user state data from the server, user state type required"})
};

}  // namespace VelmoraConnector
