/*
 * Declares the request that reads another user's record, answered with a User.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/User.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestReadUser : public Request<User> {
public:
    // Ids are text here, and even a single id goes in as a list of one.
    List<std::string> userIds;

    template <class V>
    void Fields(V& v) {
        v("userIds", userIds);
    }
    VELMORA_REQUEST(RequestReadUser, Request<User>,
                    {.uri = "user/readOtherUser", .description = "Reads one user from the server."})
};

}  // namespace VelmoraConnector
