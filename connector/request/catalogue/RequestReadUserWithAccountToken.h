/*
 * Asks user/readUserWithAccountToken for a SessionUser and is flagged as needing no login. The
 * token, set by constructor or by assignment, goes to a visitor through Fields.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestReadUserWithAccountToken : public Request<SessionUser> {
public:
    RequestReadUserWithAccountToken() = default;
    // Explicit, so an optional string does not silently turn into a request; the by-value argument
    // is moved into the field.
    explicit RequestReadUserWithAccountToken(std::optional<std::string> token) : token(std::move(token)) {}

    std::optional<std::string> token;

    template <class V>
    void Fields(V& v) {
        v("token", token);
    }
    VELMORA_REQUEST(RequestReadUserWithAccountToken, Request<SessionUser>,
                    {.uri = "user/readUserWithAccountToken",
                     .description = "Reads a user with a previouslygenerated account token",
                     .requiresLogin = false})
};

}  // namespace VelmoraConnector
