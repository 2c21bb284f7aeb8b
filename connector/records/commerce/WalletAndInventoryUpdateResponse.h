/*
 * Carries two independent lists, items and wallets, in one answer.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/Item.h"
#include "connector/records/commerce/CommerceWallet.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// What a consumption changed: the new inventory and the new balances.
class WalletAndInventoryUpdateResponse : public Response {
public:
    // Either list can be absent, which is distinct from present and empty.
    List<Item> newInventory;
    List<CommerceWallet> newBalances;

    template <class V>
    void Fields(V& v) {
        // Each list has its own converter, so either key may hold a single object instead of an
        // array.
        v("newInventory", newInventory, ItemSingleOrArrayConverter{});
        v("newBalances", newBalances, CommerceWalletSingleOrArrayConverter{});
    }
    VELMORA_RECORD(WalletAndInventoryUpdateResponse, Response)
};

}  // namespace VelmoraConnector
