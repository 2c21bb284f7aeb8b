/*
 * Sends a batch of event texts to game/common/events under one shared header text, marked
 * persisted, and expects a plain Response.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/request/Request.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class RequestRegisterEvents : public Request<Response> {
public:
    std::optional<std::string> header;
    // The texts are passed on as given, in list order; their form is not checked here, and an
    // empty list is accepted.
    List<std::string> events;

    template <class V>
    void Fields(V& v) {
        v("header", header);
        v("events", events);
    }
    VELMORA_REQUEST(RequestRegisterEvents, Request<Response>,
                    {.uri = "game/common/events",
                     .description = "Register gui events. [GuiStartup, GuiShown, GuiInteraction, GuiLeft, GuiError]",
                     .persisted = true})
};

}  // namespace VelmoraConnector
