/*
 * Carries a user id and a raw state string, which is parsed anew on each GetState call, so no
 * second copy can drift from it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/records/DataRequestState.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class DataRemovalRequestStatus : public Response {
public:
    std::int64_t userId = 0;
    std::optional<std::string> state;

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("state", state);
    }
    VELMORA_RECORD(DataRemovalRequestStatus, Response)

    DataRequestState GetState() const { return ParseDataRequestState(state); }
    // An unset state prints like an empty one; user 7 with READY ends in "userId: 7, state:
    // READY".
    std::string ToString() const {
        return "[DataRemovalRequestStatus] userId: " + std::to_string(userId) + ", state: " + state.value_or("");
    }
};

}  // namespace VelmoraConnector
