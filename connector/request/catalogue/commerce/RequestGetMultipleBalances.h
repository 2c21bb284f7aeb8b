/*
 * Asks commerce/getMultipleBalances for several wallets of the logged-in user in one call;
 * currencies are integers here, but text in RequestGetBalance.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/GetMultipleBalancesResponse.h"
#include "connector/request/Request.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace VelmoraConnector {

class RequestGetMultipleBalances : public Request<GetMultipleBalancesResponse> {
public:
    List<std::int32_t> currencies;

    template <class V>
    void Fields(V& v) {
        // The converter replaces the visitor's default handling of the list; RequestPurchase2 uses
        // the same one for its currencies, so keep the two alike.
        v("currencies", currencies, IntegerSingleOrArrayConverter{});
    }
    VELMORA_REQUEST(RequestGetMultipleBalances, Request<GetMultipleBalancesResponse>,
                    {.uri = "commerce/getMultipleBalances",
                     .description = "Get multiple wallets for the  logged in user."})
};

}  // namespace VelmoraConnector
