/*
 * Keeps users' currency balances, owned item counts and purchase log in three SQLite tables, which
 * the constructor creates when they are absent. Changes to wallets and items are read, checked and
 * then written back, so the read and the write must sit in the same transaction, which these calls
 * don't open themselves. The purchase log stands apart: recording a purchase moves neither money
 * nor items, and the caller combines the steps.
 */
#include "apps/dev-server/state/CommerceTable.h"

#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// The unique index covers only rows with an identity: one user can hold a given identity once,
// while rows whose identity is NULL may repeat.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS wallets(
  user_id INTEGER NOT NULL, currency INTEGER NOT NULL, amount INTEGER NOT NULL,
  PRIMARY KEY(user_id, currency));
CREATE TABLE IF NOT EXISTS inventory(
  user_id INTEGER NOT NULL, product_name TEXT NOT NULL, count INTEGER NOT NULL,
  PRIMARY KEY(user_id, product_name));
CREATE TABLE IF NOT EXISTS purchases(
  purchase_id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, identity TEXT,
  uri TEXT NOT NULL, product_name TEXT NOT NULL, receipt TEXT, receipt_transaction_id TEXT,
  purchase_currency TEXT, purchase_price INTEGER NOT NULL, level INTEGER NOT NULL, purchase_intent TEXT,
  campaign_key TEXT, number_of_products INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS purchases_once ON purchases(user_id, identity) WHERE identity IS NOT NULL;
)sql";

// Turns an empty text into SQL NULL. For the identity this matters: a stored empty string would
// fall under the unique index, and a user's second purchase without identity would collide with
// the first.
std::optional<std::string> NullIfEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

CommerceTable::CommerceTable(StateStore& store) {
    store.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

// A user without a row has startAmount, which is returned but not stored; once a row exists,
// startAmount no longer counts.
std::int64_t CommerceTable::Balance(sqlite3* db, std::int64_t userId, std::int32_t currency, std::int64_t startAmount) {
    SqlStatement query(db, "SELECT amount FROM wallets WHERE user_id = ?1 AND currency = ?2");
    query.Bind(1, userId).Bind(2, std::int64_t{currency});
    return query.Step() ? query.Int(0) : startAmount;
}

void CommerceTable::SetBalance(sqlite3* db, std::int64_t userId, std::int32_t currency, std::int64_t amount) {
    SqlStatement(db,
                 "INSERT INTO wallets(user_id, currency, amount) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(user_id, currency) DO UPDATE SET amount = excluded.amount")
        .Bind(1, userId)
        .Bind(2, std::int64_t{currency})
        .Bind(3, amount)
        .Run();
}

// Applies the delta to the stored or starting balance. With no row, startAmount 100 and delta -30,
// it stores and returns 70; a delta of -130 gives -30 and throws before anything is written.
std::int64_t CommerceTable::AddToWallet(sqlite3* db, std::int64_t userId, std::int32_t currency, std::int64_t delta,
                                        std::int64_t startAmount) {
    std::int64_t amount = 0;
    // The addition is checked because overflow of signed integers is undefined in C++, so the sign
    // test below could not be relied on to catch it.
    if (__builtin_add_overflow(Balance(db, userId, currency, startAmount), delta, &amount)) {
        throw ServerFailure("invalid amount", "the wallet would overflow");
    }
    if (amount < 0) {
        throw ServerFailure("insufficient funds",
                            "the wallet of currency " + std::to_string(currency) + " holds too little");
    }
    SetBalance(db, userId, currency, amount);
    return amount;
}

std::int64_t CommerceTable::ItemCount(sqlite3* db, std::int64_t userId, const std::string& product) {
    SqlStatement query(db, "SELECT count FROM inventory WHERE user_id = ?1 AND product_name = ?2");
    query.Bind(1, userId).Bind(2, product);
    return query.Step() ? query.Int(0) : 0;
}

// Owning 3, a delta of -3 removes the row, -4 throws and leaves it as it was, and 2 stores 5.
void CommerceTable::AddItems(sqlite3* db, std::int64_t userId, const std::string& product, std::int64_t delta) {
    std::int64_t count = 0;
    if (__builtin_add_overflow(ItemCount(db, userId, product), delta, &count)) {
        throw ServerFailure("invalid amount", "the inventory would overflow");
    }
    if (count < 0) throw ServerFailure("insufficient items", "the user owns too few of \"" + product + "\"");
    // A count of zero is kept as no row at all, which ItemCount reads as 0 and which keeps used-up
    // products out of Inventory.
    if (count == 0) {
        SqlStatement(db, "DELETE FROM inventory WHERE user_id = ?1 AND product_name = ?2")
            .Bind(1, userId)
            .Bind(2, product)
            .Run();
        return;
    }
    SqlStatement(db,
                 "INSERT INTO inventory(user_id, product_name, count) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(user_id, product_name) DO UPDATE SET count = excluded.count")
        .Bind(1, userId)
        .Bind(2, product)
        .Bind(3, count)
        .Run();
}

std::vector<std::pair<std::string, std::int64_t>> CommerceTable::Inventory(sqlite3* db, std::int64_t userId) {
    std::vector<std::pair<std::string, std::int64_t>> items;
    SqlStatement query(db, "SELECT product_name, count FROM inventory WHERE user_id = ?1 ORDER BY product_name");
    query.Bind(1, userId);
    while (query.Step()) items.emplace_back(query.Text(0), query.Int(1));
    return items;
}

bool CommerceTable::HasPurchase(sqlite3* db, std::int64_t userId, const std::string& identity) {
    // Purchases without identity are stored with NULL, so they can't be recognised again and count
    // as new.
    if (identity.empty()) return false;
    SqlStatement query(db, "SELECT 1 FROM purchases WHERE user_id = ?1 AND identity = ?2");
    query.Bind(1, userId).Bind(2, identity);
    return query.Step();
}

// A repeated identity for the same user violates purchases_once; HasPurchase can tell beforehand,
// within the same transaction.
void CommerceTable::AddPurchase(sqlite3* db, std::int64_t userId, const PurchaseRecord& purchase, std::int64_t nowMs) {
    SqlStatement insert(db,
                        "INSERT INTO purchases(user_id, identity, uri, product_name, receipt, receipt_transaction_id, "
                        "purchase_currency, purchase_price, level, purchase_intent, campaign_key, "
                        "number_of_products, at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    insert.Bind(1, userId).Bind(2, NullIfEmpty(purchase.Identity)).Bind(3, purchase.Uri);
    insert.Bind(4, purchase.ProductName).Bind(5, NullIfEmpty(purchase.Receipt));
    insert.Bind(6, NullIfEmpty(purchase.ReceiptTransactionId)).Bind(7, NullIfEmpty(purchase.PurchaseCurrency));
    insert.Bind(8, purchase.PurchasePrice).Bind(9, purchase.Level).Bind(10, NullIfEmpty(purchase.PurchaseIntent));
    insert.Bind(11, NullIfEmpty(purchase.CampaignKey)).Bind(12, purchase.NumberOfProducts).Bind(13, nowMs);
    insert.Run();
}

// Counts rows, not units: one purchase with NumberOfProducts 5 adds 1 here.
std::vector<std::pair<std::string, std::int64_t>> CommerceTable::PurchaseCounts(sqlite3* db, std::int64_t userId) {
    std::vector<std::pair<std::string, std::int64_t>> counts;
    SqlStatement query(db,
                       "SELECT product_name, COUNT(*) FROM purchases WHERE user_id = ?1 GROUP BY product_name "
                       "ORDER BY product_name");
    query.Bind(1, userId);
    while (query.Step()) counts.emplace_back(query.Text(0), query.Int(1));
    return counts;
}

}  // namespace DevServer
