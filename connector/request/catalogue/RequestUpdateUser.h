/*
 * Sends a whole SessionUser to user/updateUser, marked persisted, and types the answer as a
 * SessionUser.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestUpdateUser : public Request<SessionUser> {
public:
    // Null until assigned; the pointer shares the caller's object, so later changes to that object
    // show through here.
    std::shared_ptr<SessionUser> user;

    template <class V>
    void Fields(V& v) {
        v("user", user);
    }
    VELMORA_REQUEST(RequestUpdateUser, Request<SessionUser>,
                    {.uri = "user/updateUser", .description = "Updates the user", .persisted = true})
};

}  // namespace VelmoraConnector
