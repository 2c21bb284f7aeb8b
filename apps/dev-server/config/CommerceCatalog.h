#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace DevServer {

// The products the server sells, from the "commerce" member of the dev config. A product with
// a "walletAmount" is a currency pack (buying it fills that wallet); one with "contents" is a
// bundle (consuming it hands out the products listed); any other is an item kept in the
// inventory. Wallets exist for the currencies listed, starting at their "startAmount".
class CommerceCatalog {
public:
    struct Price {
        std::int32_t Currency = 0;
        std::int64_t Amount = 0;
    };
    struct Product {
        std::int64_t ProductId = 0;
        std::int32_t Type = 0;
        std::string Name;
        std::optional<std::string> ForeignId;
        std::vector<Price> Prices;
        std::vector<Price> SellPrices;
        std::optional<Price> WalletAmount;
        std::optional<std::string> Config;
        std::vector<std::pair<std::string, std::int32_t>> Contents;  // product name, count
    };

    // Throws std::runtime_error naming the member at fault. A null or missing member gives
    // an empty catalogue with no currencies.
    static CommerceCatalog FromJson(const nlohmann::json& commerce);

    const Product* Find(const std::string& name) const;
    const Product* FindById(std::int64_t productId) const;
    // Currency number -> start amount, in ascending order of currency.
    const std::map<std::int32_t, std::int64_t>& Currencies() const { return currencies_; }
    bool HasCurrency(std::int32_t currency) const { return currencies_.count(currency) != 0; }
    std::optional<double> ExchangeRate(const std::string& purchaseCurrency) const;

    static nlohmann::json PriceJson(const Price& price);
    nlohmann::json ProductJson(const Product& product, std::int32_t applicationId) const;
    // The CommerceDetails data: products, awards and offers as configured.
    nlohmann::json DetailsJson(std::int32_t applicationId) const;

    // Amounts and counts stay far below the 64-bit range even when multiplied by a purchase's
    // largest number of products.
    static constexpr std::int64_t kMaxAmount = 1'000'000'000'000;
    static constexpr std::int32_t kMaxProductsPerCall = 1000;

private:
    std::vector<Product> products_;
    std::map<std::int32_t, std::int64_t> currencies_;
    std::map<std::string, double> exchangeRates_;
    nlohmann::json awards_ = nlohmann::json::array();
    nlohmann::json offers_ = nlohmann::json::array();
};

}  // namespace DevServer
