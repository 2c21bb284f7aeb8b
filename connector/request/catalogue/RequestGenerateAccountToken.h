/*
 * Declares a request for a token that moves an account to a new device; it has no fields of its
 * own and is answered with an AccountTokenResponse.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/AccountTokenResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestGenerateAccountToken : public Request<AccountTokenResponse> {
public:
    VELMORA_REQUEST_WITHOUT_FIELDS(RequestGenerateAccountToken, Request<AccountTokenResponse>,
                                   {.uri = "user/generateAccountToken",
                                    .description = "Generates a token used to migrate to a new device"})
};

}  // namespace VelmoraConnector
