#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/WalletAndInventoryUpdateResponse.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace VelmoraConnector {

// The answer to a batch of consumptions, which is not transactional: the consumptions that
// failed are listed; the others took effect.
class CommerceConsumeProductBatchResponse : public WalletAndInventoryUpdateResponse {
public:
    List<std::string> unsuccessfulCommerceRequests;

    template <class V>
    void Fields(V& v) {
        v("unsuccessfulCommerceRequests", unsuccessfulCommerceRequests, StringWithProductSingleOrArrayConverter{});
    }
    VELMORA_RECORD(CommerceConsumeProductBatchResponse, WalletAndInventoryUpdateResponse)
};

}  // namespace VelmoraConnector
