#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/response/Response.h"

namespace VelmoraConnector {

// A token that moves the account to another device, and when it expires.
class AccountTokenResponse : public Response {
public:
    std::optional<std::string> token;
    std::int64_t expiration = 0;

    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("expiration", expiration);
    }
    VELMORA_RECORD(AccountTokenResponse, Response)
};

}  // namespace VelmoraConnector
