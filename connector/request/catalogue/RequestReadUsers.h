/*
 * Carries a list of user ids to user/readUsers and types the answer as a UserList.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/UserList.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestReadUsers : public Request<UserList> {
public:
    // Ids are text here; an empty list or repeated ids are accepted as they come.
    List<std::string> userIds;

    template <class V>
    void Fields(V& v) {
        v("userIds", userIds);
    }
    VELMORA_REQUEST(RequestReadUsers, Request<UserList>,
                    {.uri = "user/readUsers", .description = "Reads Multiple Users from the server."})
};

}  // namespace VelmoraConnector
