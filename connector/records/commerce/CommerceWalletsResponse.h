/*
 * Holds a list of wallets as a cacheable answer, stored under a fixed identifier.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceWallet.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

class CommerceWalletsResponse : public CachedResponse {
public:
    List<CommerceWallet> wallet;

    template <class V>
    void Fields(V& v) {
        // Visited without a single-or-array converter, unlike the other wallet lists in this
        // directory.
        v("wallet", wallet);
    }
    VELMORA_RECORD(CommerceWalletsResponse, CachedResponse)

    std::string CacheIdentifier() const override { return "CommerceWalletsResponse"; }
};

}  // namespace VelmoraConnector
