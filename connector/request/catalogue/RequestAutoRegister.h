/*
 * Declares the request that registers a new user: it carries a SessionUser with three flags and
 * gets a SessionUser back.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestAutoRegister : public Request<SessionUser> {
public:
    // Null until the caller sets it, and shared with the caller rather than copied.
    std::shared_ptr<SessionUser> user;
    bool applicationSpecific = false;
    bool userTransfer = false;
    bool acceptedTerms = false;

    template <class V>
    void Fields(V& v) {
        v("user", user);
        v("applicationSpecific", applicationSpecific);
        v("userTransfer", userTransfer);
        v("acceptedTerms", acceptedTerms);
    }
    // Sets requiresLogin to false because a user who is still to be registered has no login yet.
    VELMORA_REQUEST(RequestAutoRegister, Request<SessionUser>,
                    {.uri = "user/autoRegister", .description = "Auto registers a new user.", .requiresLogin = false})
};

}  // namespace VelmoraConnector
