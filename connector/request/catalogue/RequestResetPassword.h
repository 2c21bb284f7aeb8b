/*
 * Sends a SessionUser to user/resetPassword and types the answer as a SessionUser. Its flag says
 * no login is required, so it can be issued for a user who is logged out.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestResetPassword : public Request<SessionUser> {
public:
    // Null until assigned.
    std::shared_ptr<SessionUser> user;

    template <class V>
    void Fields(V& v) {
        v("user", user);
    }
    VELMORA_REQUEST(RequestResetPassword, Request<SessionUser>,
                    {.uri = "user/resetPassword", .description = "Resets a users password.", .requiresLogin = false})
};

}  // namespace VelmoraConnector
