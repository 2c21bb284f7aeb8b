/*
 * Consumes one bundle the user owns, picked by product name, and types the answer as a
 * CommerceConsumeBundleResponse.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/commerce/CommerceConsumeBundleResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestConsumeBundleProduct : public Request<CommerceConsumeBundleResponse> {
public:
    // Names the bundle; there is no count field as in RequestConsumeProduct, so a request cannot
    // ask for several.
    std::optional<std::string> productName;

    template <class V>
    void Fields(V& v) {
        v("productName", productName);
    }
    VELMORA_REQUEST(RequestConsumeBundleProduct, Request<CommerceConsumeBundleResponse>,
                    {.uri = "commerce/consumeBundleProduct",
                     .description = "Consumed a bundle product that the user owns."})
};

}  // namespace VelmoraConnector
