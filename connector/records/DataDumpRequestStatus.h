#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/records/DataRequestState.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class DataDumpRequestStatus : public Response {
public:
    std::int64_t userId = 0;
    std::optional<std::string> email;
    std::optional<std::string> state;
    std::optional<std::string> password;  // opens the exported data

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("email", email);
        v("state", state);
        v("password", password);
    }
    VELMORA_RECORD(DataDumpRequestStatus, Response)

    bool HasPassword() const { return password && !password->empty(); }
    DataRequestState GetState() const { return ParseDataRequestState(state); }
    // The password is shown as a mask, never in the clear.
    std::string ToString() const;
};

}  // namespace VelmoraConnector
