/*
 * Declares a request with no fields of its own, tied to the uri sharethelove/installCount and
 * answered with an InstallCountResponse.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/InstallCountResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class InstallCountRequest : public Request<InstallCountResponse> {
public:
    VELMORA_REQUEST_WITHOUT_FIELDS(InstallCountRequest, Request<InstallCountResponse>,
                                   {.uri = "sharethelove/installCount", .description = ""})
};

}  // namespace VelmoraConnector
