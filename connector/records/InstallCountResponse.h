/*
 * Carries one 64-bit count and offers it to visitors.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/response/Response.h"

namespace VelmoraConnector {

class InstallCountResponse : public Response {
public:
    // Zero is also the initial value, so it does not prove a count was received.
    std::int64_t installCount = 0;

    template <class V>
    void Fields(V& v) {
        v("installCount", installCount);
    }
    VELMORA_RECORD(InstallCountResponse, Response)
};

}  // namespace VelmoraConnector
