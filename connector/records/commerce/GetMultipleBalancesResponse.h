/*
 * Carries the wallets returned for a balance query.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceWallet.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class GetMultipleBalancesResponse : public Response {
public:
    List<CommerceWallet> wallet;

    template <class V>
    void Fields(V& v) {
        // The converter lets the key hold either one wallet object or an array of them.
        v("wallet", wallet, CommerceWalletSingleOrArrayConverter{});
    }
    VELMORA_RECORD(GetMultipleBalancesResponse, Response)
};

}  // namespace VelmoraConnector
