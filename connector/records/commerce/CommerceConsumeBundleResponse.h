/*
 * Adds the awarded products to a wallet and inventory update. Fields visits only that list; the
 * rest belongs to WalletAndInventoryUpdateResponse, which VELMORA_RECORD names as the base.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/ItemWithProduct.h"
#include "connector/records/commerce/WalletAndInventoryUpdateResponse.h"

namespace VelmoraConnector {

class CommerceConsumeBundleResponse : public WalletAndInventoryUpdateResponse {
public:
    List<ItemWithProduct> awardedProducts;

    template <class V>
    void Fields(V& v) {
        v("awardedProducts", awardedProducts, ItemWithProductSingleOrArrayConverter{});
    }
    VELMORA_RECORD(CommerceConsumeBundleResponse, WalletAndInventoryUpdateResponse)
};

}  // namespace VelmoraConnector
