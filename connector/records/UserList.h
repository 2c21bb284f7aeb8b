/*
 * Wraps a list of User records in a response; the key is the singular "user" although the value is
 * a list.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/User.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class UserList : public Response {
public:
    List<User> user;

    template <class V>
    void Fields(V& v) {
        v("user", user, UserSingleOrArrayConverter{});
    }
    VELMORA_RECORD(UserList, Response)
};

}  // namespace VelmoraConnector
