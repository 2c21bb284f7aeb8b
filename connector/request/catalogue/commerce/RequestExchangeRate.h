/*
 * Asks commerce/exchangeRate for the rate of one currency and types the answer as an ExchangeRate.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/ExchangeRate.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestExchangeRate : public Request<ExchangeRate> {
public:
    // Uses the same key and text type as purchaseCurrency in RequestPurchase2; unset until
    // assigned.
    std::optional<std::string> purchaseCurrency;

    template <class V>
    void Fields(V& v) {
        v("purchaseCurrency", purchaseCurrency);
    }
    VELMORA_REQUEST(RequestExchangeRate, Request<ExchangeRate>,
                    {.uri = "commerce/exchangeRate", .description = "returns exchange rate for currency"})
};

}  // namespace VelmoraConnector
