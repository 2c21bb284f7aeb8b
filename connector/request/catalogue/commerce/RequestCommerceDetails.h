/*
 * Asks commerce/readDetails for the available products, returned as a CommerceDetails, with an
 * optional currency.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/commerce/CommerceDetails.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestCommerceDetails : public Request<CommerceDetails> {
public:
    // Text here, whereas RequestConsumeProduct puts an int32 under the same key; the two are not
    // interchangeable.
    std::optional<std::string> currency;

    template <class V>
    void Fields(V& v) {
        v("currency", currency);
    }
    VELMORA_REQUEST(RequestCommerceDetails, Request<CommerceDetails>,
                    {.uri = "commerce/readDetails", .description = "Gets the available products from the server."})
};

}  // namespace VelmoraConnector
