/*
 * Declares a request with no fields of its own, tied to the uri sharethelove/createLink and
 * answered with a ShareTheLoveResponse.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/ShareTheLoveResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class CreateShareLinkRequest : public Request<ShareTheLoveResponse> {
public:
    VELMORA_REQUEST_WITHOUT_FIELDS(CreateShareLinkRequest, Request<ShareTheLoveResponse>,
                                   {.uri = "sharethelove/createLink", .description = ""})
};

}  // namespace VelmoraConnector
