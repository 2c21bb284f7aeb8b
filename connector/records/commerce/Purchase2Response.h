/*
 * Carries a user together with a list of wallets in one answer.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/User.h"
#include "connector/records/commerce/CommerceWallet.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class Purchase2Response : public Response {
public:
    // Null until a user is read or set.
    std::shared_ptr<User> user;
    List<CommerceWallet> wallets;

    template <class V>
    void Fields(V& v) {
        v("user", user);
        // Accepts one bare wallet object as well as an array.
        v("wallets", wallets, CommerceWalletSingleOrArrayConverter{});
    }
    VELMORA_RECORD(Purchase2Response, Response)
};

}  // namespace VelmoraConnector
