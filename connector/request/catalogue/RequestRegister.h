/*
 * Sends a user, an advertising id and a terms flag to user/register, flagged as needing no login,
 * and types the answer as a SessionUser.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestRegister : public Request<SessionUser> {
public:
    // Null until the caller assigns one; Fields passes the pointer on unchecked.
    std::shared_ptr<SessionUser> user;
    std::optional<std::string> advertisingId;
    // A plain bool, so a caller who never sets it reports false, not an absent value.
    bool acceptedTerms = false;

    template <class V>
    void Fields(V& v) {
        v("user", user);
        v("advertisingId", advertisingId);
        v("acceptedTerms", acceptedTerms);
    }
    VELMORA_REQUEST(RequestRegister, Request<SessionUser>,
                    {.uri = "user/register", .description = "Logins a facebook user.", .requiresLogin = false})
};

}  // namespace VelmoraConnector
