#include "apps/dev-server/handlers/CommerceHandlers.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "apps/dev-server/handlers/CacheableAnswer.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/handlers/ServiceRecords.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// A currency travels as decimal text in some calls and as a number in others.
std::optional<std::int64_t> CurrencyField(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (it->is_number()) return JsonFields::Int32(body, key);
    if (!it->is_string()) throw ServerFailure("invalid currency", std::string("\"") + key + "\" is not a currency");
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw ServerFailure("invalid currency", std::string("\"") + key + "\" is not a currency number");
    }
    return value;
}

// A list of currencies, also sent as one number.
std::vector<std::int64_t> CurrencyList(const nlohmann::json& body) {
    std::vector<std::int64_t> list;
    auto it = body.find("currencies");
    if (it == body.end() || it->is_null()) return list;
    if (it->is_number()) return {JsonFields::Int32(body, "currencies")};
    if (!it->is_array()) throw ServerFailure("invalid currency", "\"currencies\" is not a list of currencies");
    for (const auto& entry : *it) {
        if (!entry.is_number_integer()) throw ServerFailure("invalid currency", "\"currencies\" holds a non-number");
        list.push_back(JsonFields::Int32Value(entry, "currencies"));
    }
    return list;
}

std::int64_t ProductCount(const nlohmann::json& body) {
    const std::int64_t count = JsonFields::Integer(body, "numberOfProducts");
    if (count == 0) return 1;  // an unset count means one
    if (count < 0 || count > CommerceCatalog::kMaxProductsPerCall) {
        throw ServerFailure("invalid number of products",
                            "numberOfProducts must lie in 1.." + std::to_string(CommerceCatalog::kMaxProductsPerCall));
    }
    return count;
}

// Signed overflow is undefined behaviour in C++, so the compiler builtin does the multiplication
// and reports whether the result fits. It serves money as well as item counts: 250 times 3 gives
// 750, and a product beyond 64 bits refuses the request instead of booking a wrong amount.
std::int64_t Times(std::int64_t amount, std::int64_t count) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(amount, count, &product)) throw ServerFailure("invalid amount", "the amount overflows");
    return product;
}

}  // namespace

// The store and the catalog are held by reference, so both must outlive this object.
CommerceHandlers::CommerceHandlers(StateStore& store, const CommerceCatalog& catalog, std::int32_t applicationId)
    : store_(store), catalog_(catalog), applicationId_(applicationId), table_(store), profiles_(store) {}

void CommerceHandlers::Register(Router& router) {
    auto add = [&](const char* uri, nlohmann::json (CommerceHandlers::*handler)(const RequestContext&)) {
        // The lambda copies the member pointer but holds a bare this, so the object must stay
        // alive and at the same address for as long as the router can call its routes.
        router.Add(uri, true, [this, handler](const RequestContext& r) { return (this->*handler)(r); });
    };
    add("commerce/readDetails", &CommerceHandlers::Details);
    add("commerce/getBalance", &CommerceHandlers::Balance);
    add("commerce/getMultipleBalances", &CommerceHandlers::MultipleBalances);
    add("commerce/purchase", &CommerceHandlers::Purchase);
    add("commerce/purchase2", &CommerceHandlers::Purchase2);
    add("commerce/purchaseAndConsumeBundleProduct", &CommerceHandlers::PurchaseAndConsumeBundle);
    add("commerce/consumeProduct", &CommerceHandlers::ConsumeProduct);
    add("commerce/consumeBundleProduct", &CommerceHandlers::ConsumeBundle);
    add("commerce/consumeProductBatch", &CommerceHandlers::ConsumeBatch);
    add("commerce/exchangeRate", &CommerceHandlers::ExchangeRate);
    add("commerce/syncWallets", &CommerceHandlers::SyncWallets);
    add("crosspromo/purchaseHistory", &CommerceHandlers::PurchaseHistory);
}

std::int32_t CommerceHandlers::RequireCurrency(std::int64_t currency) const {
    // The range is tested before the number is narrowed. Without that, 4294967297 would be cut
    // down to 1 by the cast and pass as currency 1.
    if (currency < 0 || currency > INT32_MAX || !catalog_.HasCurrency(static_cast<std::int32_t>(currency))) {
        throw ServerFailure("entity not found", "no wallet for currency " + std::to_string(currency));
    }
    return static_cast<std::int32_t>(currency);
}

// The currency must be a key of the catalog's map, because at() throws on an unknown one. Callers
// get it from RequireCurrency or from that map itself.
nlohmann::json CommerceHandlers::WalletJson(sqlite3* db, std::int64_t userId, std::int32_t currency) const {
    const auto amount = CommerceTable::Balance(db, userId, currency, catalog_.Currencies().at(currency));
    return ServiceRecords::Wallet(userId, applicationId_, currency, amount);
}

nlohmann::json CommerceHandlers::Wallets(sqlite3* db, std::int64_t userId,
                                         const std::vector<std::int32_t>& currencies) const {
    nlohmann::json wallets = nlohmann::json::array();
    // An empty list yields one wallet per catalog currency, in the map's order. A filled list is
    // answered in the order asked, and a currency named twice appears twice.
    if (currencies.empty()) {
        for (const auto& [currency, start] : catalog_.Currencies()) wallets.push_back(WalletJson(db, userId, currency));
    }
    for (const auto currency : currencies) wallets.push_back(WalletJson(db, userId, currency));
    return wallets;
}

// Reports the full inventory and all balances, not just what changed. It reads them at the moment
// of the call, so it belongs after the last write of the transaction.
nlohmann::json CommerceHandlers::UpdateAnswer(sqlite3* db, std::int64_t userId) const {
    nlohmann::json inventory = nlohmann::json::array();
    for (const auto& [name, count] : CommerceTable::Inventory(db, userId)) {
        inventory.push_back({{"name", name}, {"count", count}});
    }
    return nlohmann::json{
        {"status", "OK"}, {"newInventory", std::move(inventory)}, {"newBalances", Wallets(db, userId, {})}};
}

// Reads through the store and the profile table, not through an open database handle. Both
// purchase handlers call it once their Transact has returned, so the user record is the one after
// the purchase.
nlohmann::json CommerceHandlers::UserAnswer(std::int64_t userId) {
    auto user = store_.FindUser(userId);
    if (!user) throw ServerFailure("user_not_found", "no user with number " + std::to_string(userId));
    return ServiceRecords::PublicUser(*user, profiles_.Read(userId));
}

nlohmann::json CommerceHandlers::Details(const RequestContext& request) {
    // The answer comes from the catalog alone, so no database is opened, and 0 is passed where the
    // wallet answers pass the request time.
    return CacheableAnswer::Finish(catalog_.DetailsJson(applicationId_), request.Body, 0);
}

nlohmann::json CommerceHandlers::Balance(const RequestContext& request) {
    const auto asked = CurrencyField(request.Body, "currency");
    // Without a named currency the first one in the catalog is used, and begin() of an empty map
    // must not be dereferenced, so an empty catalog is refused first.
    if (!asked && catalog_.Currencies().empty()) throw ServerFailure("entity not found", "no currencies are served");
    const std::int32_t currency = asked ? RequireCurrency(*asked) : catalog_.Currencies().begin()->first;
    nlohmann::json wallet;
    store_.WithDatabase([&](sqlite3* db) { wallet = WalletJson(db, request.UserId, currency); });
    return CacheableAnswer::Finish(std::move(wallet), request.Body, request.NowMs);
}

nlohmann::json CommerceHandlers::MultipleBalances(const RequestContext& request) {
    std::vector<std::int32_t> currencies;
    // Currencies are checked before the database is opened, and a single unknown one refuses the
    // whole request.
    for (const auto currency : CurrencyList(request.Body)) currencies.push_back(RequireCurrency(currency));
    nlohmann::json wallets;
    store_.WithDatabase([&](sqlite3* db) { wallets = Wallets(db, request.UserId, currencies); });
    return nlohmann::json{{"status", "OK"}, {"wallet", std::move(wallets)}};
}

// A product is either money or an item. With a WalletAmount of 500 and a count of 3 the wallet
// gains 1500; without one, 3 pieces are added under the product's name. Contents are not looked
// at, so a bundle is added as an unopened item.
void CommerceHandlers::Grant(sqlite3* db, std::int64_t userId, const CommerceCatalog::Product& product,
                             std::int64_t count) {
    if (product.WalletAmount) {
        const auto currency = product.WalletAmount->Currency;
        CommerceTable::AddToWallet(db, userId, currency, Times(product.WalletAmount->Amount, count),
                                   catalog_.Currencies().at(currency));
    } else {
        CommerceTable::AddItems(db, userId, product.Name, count);
    }
}

// Must run inside a transaction, because the payment, the grant and the purchase record are
// separate writes that belong together. The order matters: the product is found and the record
// filled, then the repeat check comes before any money or items move.
void CommerceHandlers::BookPurchase(sqlite3* db, const RequestContext& request) {
    const auto& body = request.Body;
    const auto& given = JsonFields::Object(body, "product");
    const CommerceCatalog::Product* product = nullptr;
    // The name wins over the id. The id is tried when the name is empty or not in the catalog, and
    // an id of 0 or less counts as not given.
    if (const auto name = JsonFields::String(given, "name"); !name.empty()) product = catalog_.Find(name);
    if (!product && JsonFields::Integer(given, "productId") > 0) {
        product = catalog_.FindById(JsonFields::Integer(given, "productId"));
    }
    if (!product) throw ServerFailure("entity not found", "the purchase names no configured product");

    CommerceTable::PurchaseRecord purchase;
    purchase.Uri = request.Uri;
    purchase.ProductName = product->Name;
    purchase.Receipt = JsonFields::String(body, "receipt");
    purchase.ReceiptTransactionId = JsonFields::String(body, "receiptTransactionId");
    purchase.PurchaseCurrency = JsonFields::String(body, "purchaseCurrency");
    purchase.PurchasePrice = JsonFields::Integer(body, "purchasePrice");
    purchase.Level = JsonFields::Integer(body, "level");
    purchase.PurchaseIntent = JsonFields::String(body, "purchaseIntent");
    purchase.CampaignKey = JsonFields::String(body, "campaignKey");
    purchase.NumberOfProducts = ProductCount(body);
    // The limit is inclusive, so a receipt of exactly kMaxReceiptBytes passes. Testing it here
    // bounds the text that is hashed and stored below.
    if (purchase.Receipt.size() > kMaxReceiptBytes) throw ServerFailure("invalid receipt", "the receipt is too long");

    // A persisted purchase is sent again after a lost answer or a restart: its receipt (or
    // transaction) is booked once, later copies are answered without buying again.
    purchase.Identity = !purchase.ReceiptTransactionId.empty() ? "transaction:" + purchase.ReceiptTransactionId
                        : !purchase.Receipt.empty()            ? "receipt:" + SecretHasher::Sha256Hex(purchase.Receipt)
                                                               : std::string();
    // The transaction id is preferred over the receipt hash, and the prefixes keep the two kinds
    // apart, so an id that happens to look like a hash cannot match a receipt. Returning here
    // skips payment, grant and record, and the caller still builds its normal answer.
    if (CommerceTable::HasPurchase(db, request.UserId, purchase.Identity)) return;

    // The receipt text alone decides how the product is paid: a request with just a transaction id
    // still pays from the wallet.
    if (purchase.Receipt.empty()) {
        // Without a store receipt the product is paid from a wallet at its listed price.
        const auto currency = CurrencyField(body, "currency");
        const CommerceCatalog::Price* price = nullptr;
        for (const auto& candidate : product->Prices) {
            // The comparison is done in 64 bits, so an oversized currency number matches no price.
            // If a product lists the same currency twice, the later price is used.
            if (currency && candidate.Currency == *currency) price = &candidate;
        }
        if (!price || !catalog_.HasCurrency(price->Currency)) {
            throw ServerFailure("invalid receipt",
                                "a purchase needs a store receipt or a listed price in the currency it names");
        }
        // Payment is a negative addition: a price of 40 for 3 products adds -120. It comes before
        // Grant, so a product that fills the same wallet is charged against the balance held
        // before its own credit.
        CommerceTable::AddToWallet(db, request.UserId, price->Currency,
                                   -Times(price->Amount, purchase.NumberOfProducts),
                                   catalog_.Currencies().at(price->Currency));
    }
    Grant(db, request.UserId, *product, purchase.NumberOfProducts);
    // The record carries the identity that HasPurchase looks for when the same purchase arrives
    // again.
    CommerceTable::AddPurchase(db, request.UserId, purchase, request.NowMs);
}

nlohmann::json CommerceHandlers::Purchase(const RequestContext& request) {
    // A repeated purchase also ends here without an error and gets the current user record, just
    // like the first copy.
    store_.Transact([&](sqlite3* db) { BookPurchase(db, request); });
    return UserAnswer(request.UserId);
}

nlohmann::json CommerceHandlers::Purchase2(const RequestContext& request) {
    std::vector<std::int32_t> currencies;
    // Checked before the transaction starts, so an unknown currency in the list refuses the
    // request before anything is bought.
    for (const auto currency : CurrencyList(request.Body)) currencies.push_back(RequireCurrency(currency));
    nlohmann::json wallets;
    store_.Transact([&](sqlite3* db) {
        BookPurchase(db, request);
        // Read in the same transaction as the purchase, so the wallets show its payment and grant.
        wallets = Wallets(db, request.UserId, currencies);
    });
    return nlohmann::json{{"status", "OK"}, {"user", UserAnswer(request.UserId)}, {"wallets", std::move(wallets)}};
}

// Adds the contents but does not take the bundle itself away; callers do that first. A bundle
// listed inside another is granted as an item and stays closed.
nlohmann::json CommerceHandlers::OpenBundle(sqlite3* db, std::int64_t userId, const CommerceCatalog::Product& bundle,
                                            std::int64_t times) {
    nlohmann::json awarded = nlohmann::json::array();
    for (const auto& [name, count] : bundle.Contents) {
        // Names in Contents must be products of the catalog, since the pointer is dereferenced
        // right after the lookup.
        const auto* content = catalog_.Find(name);
        // With 5 pieces per bundle and 2 bundles opened, 10 are granted, and the same product is
        // reported as the awarded count.
        Grant(db, userId, *content, Times(count, times));
        awarded.push_back(
            {{"product", catalog_.ProductJson(*content, applicationId_)}, {"count", Times(count, times)}});
    }
    return awarded;
}

nlohmann::json CommerceHandlers::PurchaseAndConsumeBundle(const RequestContext& request) {
    nlohmann::json answer;
    store_.Transact([&](sqlite3* db) {
        const std::string name = JsonFields::String(JsonFields::Object(request.Body, "product"), "name");
        const auto* bundle = catalog_.Find(name);
        if (!bundle || bundle->Contents.empty()) throw ServerFailure("entity not found", "no bundle \"" + name + "\"");
        // BookPurchase does not say whether it bought anything, so the count before it is kept for
        // comparison. With 2 owned and 3 bought the count becomes 5 and 3 are opened, leaving the
        // 2 from before; a repeated receipt leaves it at 2, and nothing is opened.
        const auto owned = CommerceTable::ItemCount(db, request.UserId, bundle->Name);
        BookPurchase(db, request);
        // Open what this purchase added (nothing when the receipt was booked before).
        const auto added = CommerceTable::ItemCount(db, request.UserId, bundle->Name) - owned;
        // Created as an array, since a default json value is null; a repeated purchase thus
        // answers with an empty list.
        nlohmann::json awarded = nlohmann::json::array();
        if (added > 0) {
            CommerceTable::AddItems(db, request.UserId, bundle->Name, -added);
            awarded = OpenBundle(db, request.UserId, *bundle, added);
        }
        // Built after the bundles are opened, so the inventory and balances include the contents.
        answer = UpdateAnswer(db, request.UserId);
        answer["awardedProducts"] = std::move(awarded);
    });
    return answer;
}

// The items are taken before the sell price is looked up, so a missing price throws when the
// removal is already written. Callers must therefore run this in a transaction or a savepoint that
// can take the removal back.
void CommerceHandlers::Consume(sqlite3* db, std::int64_t userId, const std::string& productName, std::int64_t count,
                               std::int32_t currency) {
    const auto* product = catalog_.Find(productName);
    if (!product) throw ServerFailure("entity not found", "no product \"" + productName + "\"");
    CommerceTable::AddItems(db, userId, product->Name, -count);
    // Because 0 stands for "no credit", a sell price in currency 0 cannot be asked for through
    // this method.
    if (currency == 0) return;
    for (const auto& price : product->SellPrices) {
        if (price.Currency == currency && catalog_.HasCurrency(currency)) {
            // The first matching sell price is used and the search ends: 3 items at 20 each add 60
            // to the wallet.
            CommerceTable::AddToWallet(db, userId, currency, Times(price.Amount, count),
                                       catalog_.Currencies().at(currency));
            return;
        }
    }
    throw ServerFailure("entity not found",
                        "\"" + productName + "\" has no sell price in currency " + std::to_string(currency));
}

nlohmann::json CommerceHandlers::ConsumeProduct(const RequestContext& request) {
    nlohmann::json answer;
    const std::int32_t currency = JsonFields::Int32(request.Body, "currency");
    store_.Transact([&](sqlite3* db) {
        Consume(db, request.UserId, JsonFields::String(request.Body, "productName"), ProductCount(request.Body),
                currency);
        answer = UpdateAnswer(db, request.UserId);
    });
    return answer;
}

nlohmann::json CommerceHandlers::ConsumeBundle(const RequestContext& request) {
    nlohmann::json answer;
    store_.Transact([&](sqlite3* db) {
        const std::string name = JsonFields::String(request.Body, "productName");
        const auto* bundle = catalog_.Find(name);
        if (!bundle || bundle->Contents.empty()) throw ServerFailure("entity not found", "no bundle \"" + name + "\"");
        // Exactly one bundle is taken and opened; numberOfProducts is not read on this route.
        CommerceTable::AddItems(db, request.UserId, bundle->Name, -1);
        nlohmann::json awarded = OpenBundle(db, request.UserId, *bundle, 1);
        answer = UpdateAnswer(db, request.UserId);
        answer["awardedProducts"] = std::move(awarded);
    });
    return answer;
}

nlohmann::json CommerceHandlers::ConsumeBatch(const RequestContext& request) {
    const auto it = request.Body.find("commerceRequests");
    if (it == request.Body.end() || !it->is_array()) {
        throw ServerFailure("invalid request", "\"commerceRequests\" must be a list of consume requests");
    }
    if (it->size() > kMaxBatch) {
        throw ServerFailure("invalid request", "at most " + std::to_string(kMaxBatch) + " consumes per batch");
    }
    // Each consume stands alone: one that fails is undone by itself and listed, the others
    // stay done, and the answer says exactly which did not happen. (Answering the whole batch
    // with an error after some consumes went through would leave the client guessing.) The
    // nested requests act for the sender only, whatever user their own fields name.
    nlohmann::json answer;
    store_.Transact([&](sqlite3* db) {
        nlohmann::json unsuccessful = nlohmann::json::array();
        for (const auto& entry : *it) {
            const std::string name = JsonFields::String(entry, "productName");
            SqlStatement::Execute(db, "SAVEPOINT consume;");
            try {
                if (!entry.is_object()) throw ServerFailure("invalid request", "not a consume request");
                Consume(db, request.UserId, name, ProductCount(entry), JsonFields::Int32(entry, "currency"));
                SqlStatement::Execute(db, "RELEASE consume;");
            } catch (const ServerFailure&) {
                SqlStatement::Execute(db, "ROLLBACK TO consume; RELEASE consume;");
                unsuccessful.push_back(entry.is_object() ? nlohmann::json(name) : nlohmann::json(entry.dump()));
            }
        }
        answer = UpdateAnswer(db, request.UserId);
        answer["unsuccessfulCommerceRequests"] = std::move(unsuccessful);
    });
    return answer;
}

nlohmann::json CommerceHandlers::ExchangeRate(const RequestContext& request) {
    const std::string currency = JsonFields::String(request.Body, "purchaseCurrency");
    const auto rate = catalog_.ExchangeRate(currency);
    // This tests whether a rate exists, not its value, so a configured rate of 0 would still be
    // answered.
    if (!rate) throw ServerFailure("entity not found", "no exchange rate for \"" + currency + "\"");
    return nlohmann::json{{"status", "OK"}, {"rate", *rate}};
}

nlohmann::json CommerceHandlers::SyncWallets(const RequestContext& request) {
    if (catalog_.Currencies().empty()) throw ServerFailure("entity not found", "no currencies are served");
    // Safe to dereference after the empty check above. The answer shows the wallet of this first
    // currency, although the loop below moves every currency.
    const auto first = catalog_.Currencies().begin()->first;
    const auto source = JsonFields::Integer(request.Body, "syncSourceUserId");
    nlohmann::json wallet;
    store_.Transact([&](sqlite3* db) {
        // A source of 0 or the sender's own number moves nothing, and the call then just reads the
        // wallet.
        if (source != 0 && source != request.UserId) {
            // Wallets move only between accounts of one device: naming a user is no proof of
            // owning it.
            const auto from = store_.FindUser(source);
            const auto to = store_.FindUser(request.UserId);
            // An empty device id is refused separately, because two accounts without one would
            // otherwise compare as equal.
            if (!from || !to || from->DeviceId.empty() || from->DeviceId != to->DeviceId) {
                throw ServerFailure("wrong user", "wallets sync only from an account of the same device");
            }
            for (const auto& [currency, start] : catalog_.Currencies()) {
                // The amount is read before the source is zeroed, and zeroing keeps it from
                // counting in both accounts. With 70 in the source and 30 at the sender, the
                // source ends at 0 and the sender at 100.
                const auto amount = CommerceTable::Balance(db, source, currency, start);
                CommerceTable::SetBalance(db, source, currency, 0);
                CommerceTable::AddToWallet(db, request.UserId, currency, amount, start);
            }
        }
        wallet = WalletJson(db, request.UserId, first);
    });
    return CacheableAnswer::Finish(std::move(wallet), request.Body, request.NowMs);
}

nlohmann::json CommerceHandlers::PurchaseHistory(const RequestContext& request) {
    // Made as an array up front, so a user without purchases gets an empty list and not null.
    nlohmann::json purchases = nlohmann::json::array();
    store_.WithDatabase([&](sqlite3* db) {
        for (const auto& [name, count] : CommerceTable::PurchaseCounts(db, request.UserId)) {
            purchases.push_back({{"productName", name}, {"noOfProductPurchases", count}});
        }
    });
    // The server knows no ad campaigns, so every user counts as organic.
    return nlohmann::json{{"status", "OK"}, {"organicUser", true}, {"historicUserPurchases", std::move(purchases)}};
}

}  // namespace DevServer
