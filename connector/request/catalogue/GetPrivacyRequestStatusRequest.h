/*
 * Declares a status query with no fields of its own; it covers both the data dump and the removal
 * request, and is answered with a PrivacyResponse.
 */
#pragma once

#include "connector/records/PrivacyResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class GetPrivacyRequestStatusRequest : public Request<PrivacyResponse> {
    VELMORA_REQUEST_WITHOUT_FIELDS(GetPrivacyRequestStatusRequest, Request<PrivacyResponse>,
                                   {.uri = "privacy/getPrivacyRequestStatus",
                                    .description = "Check the status of the request for data or to be forgotten"})
};

}  // namespace VelmoraConnector
