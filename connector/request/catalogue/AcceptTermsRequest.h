/*
 * Declares a request with no fields of its own, tied to the uri privacy/acceptTermsOfService and
 * answered with a PrivacyResponse.
 */
#pragma once

#include "connector/records/PrivacyResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class AcceptTermsRequest : public Request<PrivacyResponse> {
    VELMORA_REQUEST_WITHOUT_FIELDS(AcceptTermsRequest, Request<PrivacyResponse>,
                                   {.uri = "privacy/acceptTermsOfService",
                                    .description = "Accept a new terms of service and privacy policy"})
};

}  // namespace VelmoraConnector
