#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/dev-server/state/StateStore.h"

struct sqlite3;

namespace DevServer {

// Wallets, inventories and the purchases that filled them. The calls take the database of a
// transaction the caller holds (StateStore::Transact), so one purchase or consume changes
// wallets and inventory together or not at all.
class CommerceTable {
public:
    struct PurchaseRecord {
        std::string Identity;  // receipt transaction (or receipt digest): one purchase per identity
        std::string Uri;
        std::string ProductName;
        std::string Receipt;  // stored as given
        std::string ReceiptTransactionId;
        std::string PurchaseCurrency;
        std::int64_t PurchasePrice = 0;
        std::int64_t Level = 0;
        std::string PurchaseIntent;
        std::string CampaignKey;
        std::int64_t NumberOfProducts = 1;
    };

    explicit CommerceTable(StateStore& store);

    static std::int64_t Balance(sqlite3* db, std::int64_t userId, std::int32_t currency, std::int64_t startAmount);
    // Adds `delta` (may be negative). Throws ServerFailure("insufficient funds") below zero.
    static std::int64_t AddToWallet(sqlite3* db, std::int64_t userId, std::int32_t currency, std::int64_t delta,
                                    std::int64_t startAmount);
    static void SetBalance(sqlite3* db, std::int64_t userId, std::int32_t currency, std::int64_t amount);

    static std::int64_t ItemCount(sqlite3* db, std::int64_t userId, const std::string& product);
    // Adds `delta` items (may be negative). Throws ServerFailure("insufficient items") below zero.
    static void AddItems(sqlite3* db, std::int64_t userId, const std::string& product, std::int64_t delta);
    static std::vector<std::pair<std::string, std::int64_t>> Inventory(sqlite3* db, std::int64_t userId);

    static bool HasPurchase(sqlite3* db, std::int64_t userId, const std::string& identity);
    static void AddPurchase(sqlite3* db, std::int64_t userId, const PurchaseRecord& purchase, std::int64_t nowMs);
    // Product name -> number of purchases, by name.
    static std::vector<std::pair<std::string, std::int64_t>> PurchaseCounts(sqlite3* db, std::int64_t userId);
};

}  // namespace DevServer
