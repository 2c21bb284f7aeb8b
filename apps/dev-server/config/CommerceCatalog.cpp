/*
 * Checks the commerce section of the dev config once, at load, and keeps it in typed form for
 * lookups and JSON replies. FromJson reads in order of dependence: currencies before the products
 * that refer to them, products before the offers that name them. The helpers take a value together
 * with its place in the config, and the first fault found throws through Fail with that place in
 * the message. Once loaded, the catalogue is only read by the lookups and JSON builders.
 */
#include "apps/dev-server/config/CommerceCatalog.h"

#include <set>
#include <stdexcept>

namespace DevServer {
namespace {

// Does not return, so callers can use the value straight after their check. A message reads like
// "commerce.products[2].name: every product needs a name".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("commerce." + where + ": " + what);
}

// A missing key and an explicit null look alike to callers, and a lookup on a value that is not an
// object gives null as well. The null is static because a reference to it is returned.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// Both bounds are inclusive. A number written as 5.0 is parsed as floating point and refused.
// Callers that narrow the result to 32 bits pass a high bound that fits, so their casts lose
// nothing.
std::int64_t Integer(const nlohmann::json& value, const std::string& where, std::int64_t low, std::int64_t high) {
    if (!value.is_number_integer()) Fail(where, "must be a whole number");
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        Fail(where, "must lie in " + std::to_string(low) + ".." + std::to_string(high));
    }
    return number;
}

// Null or a missing key gives nothing, while "" is kept as a value.
std::optional<std::string> OptionalText(const nlohmann::json& value, const std::string& where) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) Fail(where, "must be a text");
    return value.get<std::string>();
}

// Both members are required: a missing one arrives as null, which Integer refuses. The largest
// amount, 10^12, times 1000 products is 10^15, well inside 64 bits.
CommerceCatalog::Price ReadPrice(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "must be an object with currency and amount");
    return {static_cast<std::int32_t>(Integer(Member(value, "currency"), where + ".currency", 0, INT32_MAX)),
            Integer(Member(value, "amount"), where + ".amount", 0, CommerceCatalog::kMaxAmount)};
}

// A missing list means no prices. The index goes into the path, so a fault in the second price of
// the first product is reported at commerce.products[0].prices[1].
std::vector<CommerceCatalog::Price> ReadPrices(const nlohmann::json& value, const std::string& where) {
    std::vector<CommerceCatalog::Price> prices;
    if (value.is_null()) return prices;
    if (!value.is_array()) Fail(where, "must be a list");
    for (std::size_t i = 0; i < value.size(); ++i) {
        prices.push_back(ReadPrice(value[i], where + "[" + std::to_string(i) + "]"));
    }
    return prices;
}

}  // namespace

CommerceCatalog CommerceCatalog::FromJson(const nlohmann::json& commerce) {
    CommerceCatalog catalog;
    if (commerce.is_null()) return catalog;
    if (!commerce.is_object()) Fail("", "must be an object");

    const auto& currencies = Member(commerce, "currencies");
    // Null has size 0, so a missing list passes this check and skips the loop.
    if (!currencies.is_null() && !currencies.is_array()) Fail("currencies", "must be a list");
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const std::string where = "currencies[" + std::to_string(i) + "]";
        const auto& entry = currencies[i];
        if (!entry.is_object()) Fail(where, "must be an object with currency and startAmount");
        const auto currency =
            static_cast<std::int32_t>(Integer(Member(entry, "currency"), where + ".currency", 0, INT32_MAX));
        const auto& start = Member(entry, "startAmount");
        catalog.currencies_[currency] = start.is_null() ? 0 : Integer(start, where + ".startAmount", 0, kMaxAmount);
    }

    const auto& rates = Member(commerce, "exchangeRates");
    if (!rates.is_null() && !rates.is_object()) Fail("exchangeRates", "must map currency codes to rates");
    for (auto it = rates.begin(); it != rates.end() && rates.is_object(); ++it) {
        if (!it->is_number() || it->get<double>() <= 0) Fail("exchangeRates." + it.key(), "must be a positive number");
        catalog.exchangeRates_[it.key()] = it->get<double>();
    }

    const auto& products = Member(commerce, "products");
    if (!products.is_null() && !products.is_array()) Fail("products", "must be a list");
    std::set<std::string> names;
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string where = "products[" + std::to_string(i) + "]";
        const auto& entry = products[i];
        if (!entry.is_object()) Fail(where, "must be an object");
        Product product;
        product.ProductId = Integer(Member(entry, "productId"), where + ".productId", 1, INT64_MAX);
        const auto& type = Member(entry, "type");
        product.Type = type.is_null() ? 0 : static_cast<std::int32_t>(Integer(type, where + ".type", 0, INT32_MAX));
        const auto name = OptionalText(Member(entry, "name"), where + ".name");
        if (!name || name->empty()) Fail(where + ".name", "every product needs a name");
        product.Name = *name;
        // insert reports false for a value already present. As names and numbers are unique, the
        // lookups can stop at the first match.
        if (!names.insert(product.Name).second) Fail(where + ".name", "\"" + product.Name + "\" is given twice");
        if (!ids.insert(product.ProductId).second) Fail(where + ".productId", "is given twice");
        product.ForeignId = OptionalText(Member(entry, "foreignId"), where + ".foreignId");
        product.Config = OptionalText(Member(entry, "config"), where + ".config");
        product.Prices = ReadPrices(Member(entry, "prices"), where + ".prices");
        product.SellPrices = ReadPrices(Member(entry, "sellPrices"), where + ".sellPrices");
        if (const auto& wallet = Member(entry, "walletAmount"); !wallet.is_null()) {
            product.WalletAmount = ReadPrice(wallet, where + ".walletAmount");
            // Relies on the currencies having been read above.
            if (!catalog.HasCurrency(product.WalletAmount->Currency)) {
                Fail(where + ".walletAmount.currency", "is not one of commerce.currencies");
            }
        }
        const auto& contents = Member(entry, "contents");
        if (!contents.is_null() && !contents.is_array()) Fail(where + ".contents", "must be a list");
        for (std::size_t c = 0; c < contents.size(); ++c) {
            const std::string at = where + ".contents[" + std::to_string(c) + "]";
            // An entry that is not an object yields null here and fails like one without a name.
            const auto content = OptionalText(Member(contents[c], "name"), at + ".name");
            if (!content) Fail(at + ".name", "must name a product");
            product.Contents.emplace_back(
                *content, static_cast<std::int32_t>(Integer(Member(contents[c], "count"), at + ".count", 1, 1000)));
        }
        // The two kinds exclude each other, so no product both fills a wallet and hands out
        // contents.
        if (product.WalletAmount && !product.Contents.empty()) {
            Fail(where, "a product is a currency pack or a bundle, not both");
        }
        catalog.products_.push_back(std::move(product));
    }
    // Contents are checked once all products are stored, so a bundle may list a product that comes
    // later in the config. A bundle that lists itself is refused as nested, since the product
    // found has contents.
    for (const auto& product : catalog.products_) {
        for (const auto& [content, count] : product.Contents) {
            const Product* inner = catalog.Find(content);
            if (!inner) Fail("products." + product.Name + ".contents", "\"" + content + "\" is not a product");
            if (!inner->Contents.empty()) Fail("products." + product.Name + ".contents", "bundles cannot nest");
        }
    }

    const auto& awards = Member(commerce, "awards");
    if (!awards.is_null() && !awards.is_array()) Fail("awards", "must be a list");
    // Null leaves the member's empty array in place, so DetailsJson gives a list either way. The
    // entries are stored as given.
    if (awards.is_array()) catalog.awards_ = awards;
    const auto& offers = Member(commerce, "offers");
    if (!offers.is_null() && !offers.is_array()) Fail("offers", "must be a list");
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const std::string where = "offers[" + std::to_string(i) + "]";
        const auto& offer = offers[i];
        if (!offer.is_object()) Fail(where, "must be an object");
        // Each offer is rebuilt with a fixed set of keys and others are dropped. An offer that
        // gives only a campaignKey ends up with no product names, 0 available items, and -1 for
        // both offerEnds and limitedSupply.
        nlohmann::json normalised{
            {"campaignKey", OptionalText(Member(offer, "campaignKey"), where + ".campaignKey").value_or("")},
            {"productNames", nlohmann::json::array()},
            {"availableItems", Member(offer, "availableItems").is_null()
                                   ? 0
                                   : Integer(Member(offer, "availableItems"), where + ".availableItems", 0, INT32_MAX)},
            {"offerEnds", Member(offer, "offerEnds").is_null()
                              ? -1
                              : Integer(Member(offer, "offerEnds"), where + ".offerEnds", -1, INT64_MAX)},
            {"limitedSupply", Member(offer, "limitedSupply").is_null()
                                  ? -1
                                  : Integer(Member(offer, "limitedSupply"), where + ".limitedSupply", -1, INT32_MAX)},
        };
        for (const auto& name : Member(offer, "productNames")) {
            // The type is tested first because get<std::string> throws its own error on other
            // types, without the config path.
            if (!name.is_string() || !catalog.Find(name.get<std::string>())) {
                Fail(where + ".productNames", "must name configured products");
            }
            normalised["productNames"].push_back(name);
        }
        catalog.offers_.push_back(std::move(normalised));
    }
    return catalog;
}

// Compares names exactly; null means there is no such product. The pointer leads into products_,
// so it must not be used after this catalogue is gone.
const CommerceCatalog::Product* CommerceCatalog::Find(const std::string& name) const {
    for (const auto& product : products_) {
        if (product.Name == name) return &product;
    }
    return nullptr;
}

const CommerceCatalog::Product* CommerceCatalog::FindById(std::int64_t productId) const {
    for (const auto& product : products_) {
        if (product.ProductId == productId) return &product;
    }
    return nullptr;
}

// An unlisted currency gives nothing rather than a rate of 1, so the caller has to handle it.
std::optional<double> CommerceCatalog::ExchangeRate(const std::string& purchaseCurrency) const {
    auto it = exchangeRates_.find(purchaseCurrency);
    if (it == exchangeRates_.end()) return std::nullopt;
    return it->second;
}

nlohmann::json CommerceCatalog::PriceJson(const Price& price) {
    return nlohmann::json{{"currency", price.Currency}, {"amount", price.Amount}};
}

// Contents are left out, so the JSON does not show what a bundle holds. applicationId comes from
// the caller, as the catalogue does not store one.
nlohmann::json CommerceCatalog::ProductJson(const Product& product, std::int32_t applicationId) const {
    auto prices = [](const std::vector<Price>& list) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& price : list) array.push_back(PriceJson(price));
        return array;
    };
    // Absent optionals are written as null, which keeps the set of keys the same for every
    // product.
    return nlohmann::json{
        {"productId", product.ProductId},
        {"applicationId", applicationId},
        {"type", product.Type},
        {"prices", prices(product.Prices)},
        {"sellPrices", prices(product.SellPrices)},
        {"name", product.Name},
        {"foreignId", product.ForeignId ? nlohmann::json(*product.ForeignId) : nlohmann::json(nullptr)},
        {"walletAmount", product.WalletAmount ? PriceJson(*product.WalletAmount) : nlohmann::json(nullptr)},
        {"config", product.Config ? nlohmann::json(*product.Config) : nlohmann::json(nullptr)},
    };
}

// Builds the product list anew on each call, in config order; awards and offers are copied as
// stored.
nlohmann::json CommerceCatalog::DetailsJson(std::int32_t applicationId) const {
    nlohmann::json products = nlohmann::json::array();
    for (const auto& product : products_) products.push_back(ProductJson(product, applicationId));
    return nlohmann::json{{"products", std::move(products)}, {"awards", awards_}, {"offers", offers_}};
}

}  // namespace DevServer
