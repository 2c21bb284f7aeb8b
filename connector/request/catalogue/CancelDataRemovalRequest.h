/*
 * Declares the counterpart of RequestDataRemovalRequest: it has no fields of its own, so it names
 * no particular removal, and is answered with a PrivacyResponse.
 */
#pragma once

#include "connector/records/PrivacyResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class CancelDataRemovalRequest : public Request<PrivacyResponse> {
    VELMORA_REQUEST_WITHOUT_FIELDS(CancelDataRemovalRequest, Request<PrivacyResponse>,
                                   {.uri = "privacy/cancelDataRemoval",
                                    .description = "Cancel a request to be forgotten"})
};

}  // namespace VelmoraConnector
