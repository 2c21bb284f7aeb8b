/*
 * Calls user/updateOnlinePresence without fields of its own and types the answer as a
 * UserStateResponse.
 */
#pragma once

#include "connector/records/UserStateResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestUpdateOnlinePresence : public Request<UserStateResponse> {
    // A field added here would need a Fields method and VELMORA_REQUEST instead.
    VELMORA_REQUEST_WITHOUT_FIELDS(RequestUpdateOnlinePresence, Request<UserStateResponse>,
                                   {.uri = "user/updateOnlinePresence",
                                    .description = "Updates the online presence of the user"})
};

}  // namespace VelmoraConnector
