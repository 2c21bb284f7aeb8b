/*
 * Holds an amount in one currency for a user and an application, with a refill timestamp. As a
 * cached response it supplies its own identifier, which is built from the currency alone.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

// The user's balance in one currency.
class CommerceWallet : public CachedResponse {
public:
    std::int64_t userId = 0;
    std::int32_t applicationId = 0;
    // Forms the cache identifier: currency 2 gives "CommerceWallet_2". Changing it on an existing
    // wallet changes the identifier as well.
    std::int32_t currency = 0;
    // A 64-bit balance, the same type as CommercePrice's amount, so the two compare without
    // conversion.
    std::int64_t amount = 0;
    std::int64_t autoRefillTimestamp = 0;

    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("applicationId", applicationId);
        v("currency", currency);
        v("amount", amount);
        v("autoRefillTimestamp", autoRefillTimestamp);
    }
    VELMORA_RECORD(CommerceWallet, CachedResponse)

    std::string CacheIdentifier() const override { return "CommerceWallet_" + std::to_string(currency); }
    // "[CommerceWallet: userId=U, applicationId=A, currency=C, amount=N, autoRefillTimestamp=T,
    // CacheIdentifier=CommerceWallet_C]"
    std::string ToString() const;
};

class CommerceWalletSingleOrArrayConverter : public SingleOrArrayConverter<CommerceWallet> {};

}  // namespace VelmoraConnector
