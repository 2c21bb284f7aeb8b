/*
 * Sends a SessionUser to user/updateUsername, marked persisted; payload and answer types match
 * RequestUpdateUser, and the uri sets the two apart.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestUpdateUsername : public Request<SessionUser> {
public:
    // The name has no field of its own, so it has to travel inside this user.
    std::shared_ptr<SessionUser> user;

    template <class V>
    void Fields(V& v) {
        v("user", user);
    }
    VELMORA_REQUEST(RequestUpdateUsername, Request<SessionUser>,
                    {.uri = "user/updateUsername", .description = "Updates the username for a user", .persisted = true})
};

}  // namespace VelmoraConnector
