/*
 * Wraps a list of OnlineStatus records in a response. Each entry carries its own userId, so
 * entries can be matched to users without relying on their order.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/chat/OnlineStatus.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class OnlineStatusResponse : public Response {
public:
    List<OnlineStatus> onlineStatuses;

    template <class V>
    void Fields(V& v) {
        v("onlineStatuses", onlineStatuses, OnlineStatusSingleOrArrayConverter{});
    }
    VELMORA_RECORD(OnlineStatusResponse, Response)
};

}  // namespace VelmoraConnector
