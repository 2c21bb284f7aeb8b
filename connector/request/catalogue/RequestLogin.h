/*
 * Declares the login request, which sends a SessionUser with an optional advertising id and gets a
 * SessionUser back.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestLogin : public Request<SessionUser> {
public:
    std::shared_ptr<SessionUser> user;
    std::optional<std::string> advertisingId;

    template <class V>
    void Fields(V& v) {
        v("user", user);
        v("advertisingId", advertisingId);
    }
    // The login itself must be sendable before any login exists, hence requiresLogin is false.
    VELMORA_REQUEST(RequestLogin, Request<SessionUser>,
                    {.uri = "user/login", .description = "Logins the user.", .requiresLogin = false})
};

}  // namespace VelmoraConnector
