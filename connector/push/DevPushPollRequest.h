#pragma once

#include <cstdint>

#include "connector/request/Request.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// Asks the local development backend, which stands in for the push service, for the data
// messages queued for the logged-in user. The server holds the request up to `waitMillis`
// while there are none (a long poll). Sent by DevPushPoller, outside the queue.
class DevPushPollRequest : public Request<Response> {
public:
    static constexpr std::int32_t kMaxWaitMillis = 25000;

    std::int32_t waitMillis = 0;

    template <class V>
    void Fields(V& v) {
        v("waitMillis", waitMillis);
    }
    VELMORA_REQUEST(DevPushPollRequest, Request<Response>,
                    {.uri = "dev/push/poll", .description = "Fetches the user's queued push messages"})
};

}  // namespace VelmoraConnector
