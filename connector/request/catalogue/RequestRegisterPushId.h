/*
 * Sends a SessionUser to user/registerPushId and types the answer as a SessionUser too.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestRegisterPushId : public Request<SessionUser> {
public:
    // The one field this class adds, so a push id has to travel inside it; null until assigned.
    std::shared_ptr<SessionUser> user;

    template <class V>
    void Fields(V& v) {
        v("user", user);
    }
    VELMORA_REQUEST(RequestRegisterPushId, Request<SessionUser>,
                    {.uri = "user/registerPushId", .description = "registers a deviceToken (push id)"})
};

}  // namespace VelmoraConnector
