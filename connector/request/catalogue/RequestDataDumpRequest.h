/*
 * Declares the request for a dump of the user's data, which carries an optional email and is
 * answered with a PrivacyResponse.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/PrivacyResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestDataDumpRequest : public Request<PrivacyResponse> {
public:
    // Starts unset, which is distinct from an empty string.
    std::optional<std::string> email;

    template <class V>
    void Fields(V& v) {
        v("email", email);
    }
    VELMORA_REQUEST(RequestDataDumpRequest, Request<PrivacyResponse>,
                    {.uri = "privacy/requestDataDump", .description = "Request a data dump"})
};

}  // namespace VelmoraConnector
