/*
 * Asks commerce/getBalance for the logged-in user's wallet in one currency, passing an amount
 * known locally, and types the answer as a CommerceWallet.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceWallet.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestGetBalance : public Request<CommerceWallet> {
public:
    std::optional<std::string> currency;
    // A plain integer, so an amount never set looks the same as a real amount of 0.
    std::int32_t localAmount = 0;

    template <class V>
    void Fields(V& v) {
        v("currency", currency);
        v("localAmount", localAmount);
    }
    VELMORA_REQUEST(RequestGetBalance, Request<CommerceWallet>,
                    {.uri = "commerce/getBalance",
                     .description = "Get the logged in user's wallet for the chosen currency."})
};

}  // namespace VelmoraConnector
