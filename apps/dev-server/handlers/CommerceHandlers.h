#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/dev-server/config/CommerceCatalog.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/CommerceTable.h"
#include "apps/dev-server/state/ProfileTable.h"
#include "apps/dev-server/state/StateStore.h"

struct sqlite3;

namespace DevServer {

// Shop calls over the configured product list: details, wallets, purchases (stored with their
// receipt as given, each receipt counted once), consuming, exchange rates, wallet sync and the
// purchase history.
class CommerceHandlers {
public:
    CommerceHandlers(StateStore& store, const CommerceCatalog& catalog, std::int32_t applicationId);
    void Register(Router& router);

    static constexpr std::size_t kMaxBatch = 100;
    static constexpr std::size_t kMaxReceiptBytes = 64 * 1024;

private:
    nlohmann::json Details(const RequestContext& request);
    nlohmann::json Balance(const RequestContext& request);
    nlohmann::json MultipleBalances(const RequestContext& request);
    nlohmann::json Purchase(const RequestContext& request);
    nlohmann::json Purchase2(const RequestContext& request);
    nlohmann::json PurchaseAndConsumeBundle(const RequestContext& request);
    nlohmann::json ConsumeProduct(const RequestContext& request);
    nlohmann::json ConsumeBundle(const RequestContext& request);
    nlohmann::json ConsumeBatch(const RequestContext& request);
    nlohmann::json ExchangeRate(const RequestContext& request);
    nlohmann::json SyncWallets(const RequestContext& request);
    nlohmann::json PurchaseHistory(const RequestContext& request);

    // Books one purchase unless its receipt was booked before; grants the product.
    void BookPurchase(sqlite3* db, const RequestContext& request);
    // One consume of `count` items, crediting the sell price in `currency` (0: none).
    void Consume(sqlite3* db, std::int64_t userId, const std::string& productName, std::int64_t count,
                 std::int32_t currency);
    // Takes one bundle's contents into the user's inventory and wallets; returns the
    // awardedProducts list.
    nlohmann::json OpenBundle(sqlite3* db, std::int64_t userId, const CommerceCatalog::Product& bundle,
                              std::int64_t times);
    void Grant(sqlite3* db, std::int64_t userId, const CommerceCatalog::Product& product, std::int64_t count);

    std::int32_t RequireCurrency(std::int64_t currency) const;
    nlohmann::json WalletJson(sqlite3* db, std::int64_t userId, std::int32_t currency) const;
    nlohmann::json Wallets(sqlite3* db, std::int64_t userId, const std::vector<std::int32_t>& currencies) const;
    nlohmann::json UpdateAnswer(sqlite3* db, std::int64_t userId) const;
    nlohmann::json UserAnswer(std::int64_t userId);

    StateStore& store_;
    const CommerceCatalog& catalog_;
    std::int32_t applicationId_;
    CommerceTable table_;
    ProfileTable profiles_;
};

}  // namespace DevServer
