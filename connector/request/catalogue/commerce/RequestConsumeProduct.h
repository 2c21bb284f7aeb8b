/*
 * Consumes a number of one owned product, optionally for currency, and types the answer as a
 * wallet and inventory update. It is sent alone or as an element of RequestConsumeProductBatch.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/records/commerce/WalletAndInventoryUpdateResponse.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestConsumeProduct : public Request<WalletAndInventoryUpdateResponse> {
public:
    std::optional<std::string> productName;
    // Starts at 0, not 1: a caller who sets just productName asks for a count of 0.
    std::int32_t numberOfProducts = 0;
    // An int32, unlike the text currency of RequestGetBalance; 0 while unset.
    std::int32_t currency = 0;

    template <class V>
    void Fields(V& v) {
        v("productName", productName);
        v("numberOfProducts", numberOfProducts);
        v("currency", currency);
    }
    VELMORA_REQUEST(RequestConsumeProduct, Request<WalletAndInventoryUpdateResponse>,
                    {.uri = "commerce/consumeProduct",
                     .description = "Consumed a product that the user owns. If the product have a sell price it can be "
                                    "requested to be consumed for currency"})
};

}  // namespace VelmoraConnector
