/*
 * Declares the request to be forgotten, which has no fields of its own; CancelDataRemovalRequest
 * withdraws it, and both are answered with a PrivacyResponse.
 */
#pragma once

#include "connector/records/PrivacyResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestDataRemovalRequest : public Request<PrivacyResponse> {
    VELMORA_REQUEST_WITHOUT_FIELDS(RequestDataRemovalRequest, Request<PrivacyResponse>,
                                   {.uri = "privacy/requestDataRemoval", .description = "Request to be forgotten"})
};

}  // namespace VelmoraConnector
