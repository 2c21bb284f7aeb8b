/*
 * Declares the request that reads stored user state, chosen by its type and answered with a
 * UserStateResponse.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "connector/records/UserStateResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestReadUserState2 : public Request<UserStateResponse> {
public:
    // Must be written out, because the constructor below suppresses the implicit default one.
    RequestReadUserState2() = default;
    // Sets the type alone and leaves userStateData unset. In the initializer the outer name is the
    // member and the moved one the parameter.
    explicit RequestReadUserState2(std::optional<std::string> userStateType)
        : userStateType(std::move(userStateType)) {}

    std::optional<std::string> userStateData;
    std::optional<std::string> userStateType;

    template <class V>
    void Fields(V& v) {
        v("userStateData", userStateData);
        v("userStateType", userStateType);
    }
    VELMORA_REQUEST(RequestReadUserState2, Request<UserStateResponse>,
                    {.uri = "userstate/readUserState2",
                     .description = "Reads the user state data from the server, user state type required"})
};

}  // namespace VelmoraConnector
