/*
 * Describes a shop product with its ids, its price lists and an optional wallet amount. Amount and
 * HasAmount are derived from walletAmount at each call, so they follow any change to it. Offers
 * refer to a product by name, not by productId.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/records/commerce/CommercePrice.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// A product of the shop; `config` is carried unread.
class CommerceProduct : public Response {
public:
    std::int64_t productId = 0;
    std::int32_t applicationId = 0;
    std::int32_t type = 0;
    // A list, so a product can have several prices, each with its own currency.
    List<CommercePrice> prices;
    List<CommercePrice> sellPrices;
    // CommerceProductOffer compares this text exactly with its product names; a product with a
    // null name matches no offer.
    std::optional<std::string> name;
    std::optional<std::string> foreignId;
    // Null means no wallet amount, while a present one may hold 0. Amount returns 0 in both cases,
    // and HasAmount tells them apart.
    std::shared_ptr<CommercePrice> walletAmount;
    std::optional<std::string> config;

    template <class V>
    void Fields(V& v) {
        v("productId", productId);
        v("applicationId", applicationId);
        v("type", type);
        v("prices", prices, CommercePriceSingleOrArrayConverter{});
        v("sellPrices", sellPrices, CommercePriceSingleOrArrayConverter{});
        v("name", name);
        v("foreignId", foreignId);
        v("walletAmount", walletAmount);
        v("config", config);
    }
    VELMORA_RECORD(CommerceProduct, Response)

    // `walletAmount.amount` (0 without a wallet amount), and whether there is one; not written.
    std::int64_t Amount() const { return walletAmount ? walletAmount->amount : 0; }
    bool HasAmount() const { return walletAmount != nullptr; }
};

class CommerceProductSingleOrArrayConverter : public SingleOrArrayConverter<CommerceProduct> {};

}  // namespace VelmoraConnector
