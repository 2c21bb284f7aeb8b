/*
 * Reports a purchase to commerce/purchase2 so that the server can verify it and save it to the
 * user. The caller fills in the product, receipt, price and context, Fields hands them to the
 * visitor, and the answer is typed as a Purchase2Response. The request is marked persisted.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceProduct.h"
#include "connector/records/commerce/Purchase2Response.h"
#include "connector/request/Request.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace VelmoraConnector {

// The store receipt is passed on as given; the server checks it.
class RequestPurchase2 : public Request<Purchase2Response> {
public:
    // Null until assigned, and Fields does not check it.
    std::shared_ptr<CommerceProduct> product;
    std::optional<std::string> currency;
    std::optional<std::string> receipt;
    std::optional<std::string> receiptTransactionId;
    List<std::int32_t> currencies;
    std::optional<std::string> purchaseCurrency;
    // The integers here start at 0, so unset and zero look alike, while the optional texts keep an
    // unset state.
    std::int32_t purchasePrice = 0;
    std::int32_t level = 0;
    std::optional<std::string> purchaseIntent;
    std::optional<std::string> campaignKey;
    std::int32_t numberOfProducts = 0;

    template <class V>
    void Fields(V& v) {
        v("product", product);
        v("currency", currency);
        v("receipt", receipt);
        v("receiptTransactionId", receiptTransactionId);
        // Needs the explicit converter; without it the list would get the visitor's default
        // handling.
        v("currencies", currencies, IntegerSingleOrArrayConverter{});
        v("purchaseCurrency", purchaseCurrency);
        v("purchasePrice", purchasePrice);
        v("level", level);
        v("purchaseIntent", purchaseIntent);
        v("campaignKey", campaignKey);
        v("numberOfProducts", numberOfProducts);
    }
    VELMORA_REQUEST(
        RequestPurchase2, Request<Purchase2Response>,
        {.uri = "commerce/purchase2",
         .description = "Should be called whenever we buy something so the server can verify and save it to the user.",
         .persisted = true})
};

}  // namespace VelmoraConnector
