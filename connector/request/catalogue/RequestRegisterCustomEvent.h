/*
 * Reports one named event to game/common/registerCustomEvent and expects a plain Response with no
 * typed data of its own. It is marked persisted, unlike the read requests.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/request/Request.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class RequestRegisterCustomEvent : public Request<Response> {
public:
    // Unset until assigned; an unset name still reaches the visitor, since Fields does not filter
    // it.
    std::optional<std::string> eventName;

    template <class V>
    void Fields(V& v) {
        v("eventName", eventName);
    }
    VELMORA_REQUEST(
        RequestRegisterCustomEvent, Request<Response>,
        {.uri = "game/common/registerCustomEvent",
         .description = "Registers an custom event with the specified eventName, should be used with tracks.",
         .persisted = true})
};

}  // namespace VelmoraConnector
