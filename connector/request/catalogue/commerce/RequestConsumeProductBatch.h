/*
 * Packs several RequestConsumeProduct objects into one call to commerce/consumeProductBatch, with
 * a single answer for the whole batch. An error does not mean that nothing was consumed: with
 * three entries, the first may have taken effect before the second failed.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceConsumeProductBatchResponse.h"
#include "connector/request/Request.h"
#include "connector/request/catalogue/commerce/RequestConsumeProduct.h"

namespace VelmoraConnector {

// Each consumption is written whole, common fields included.
class RequestConsumeProductBatch : public Request<CommerceConsumeProductBatchResponse> {
public:
    // Complete request objects, not just name and count pairs, so a field added to
    // RequestConsumeProduct::Fields becomes part of each entry here too.
    List<RequestConsumeProduct> commerceRequests;

    template <class V>
    void Fields(V& v) {
        v("commerceRequests", commerceRequests);
    }
    VELMORA_REQUEST(RequestConsumeProductBatch, Request<CommerceConsumeProductBatchResponse>,
                    {.uri = "commerce/consumeProductBatch",
                     .description = "Sends multiple consumeProduct request at once. THIS REQUEST DOES NOT GUARANTEE "
                                    "THAT THE REQUEST IS TRANSACTIONAL.IF ONE REQUEST FAILS (THIS REQUEST WILL RETURN "
                                    "ERROR) THEN SOME REQUEST MIGHT HAVE BEEN EXECUTED WHILE SOME HAVE NOT."})
};

}  // namespace VelmoraConnector
