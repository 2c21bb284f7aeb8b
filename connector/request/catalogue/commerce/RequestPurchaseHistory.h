/*
 * Asks for a player's PurchaseHistory and adds no fields, so no filter or page can be chosen.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/commerce/PurchaseHistory.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestPurchaseHistory : public Request<PurchaseHistory> {
public:
    // The uri starts with crosspromo/, not with commerce/ as in the neighbouring requests.
    VELMORA_REQUEST_WITHOUT_FIELDS(RequestPurchaseHistory, Request<PurchaseHistory>,
                                   {.uri = "crosspromo/purchaseHistory",
                                    .description = "Retrieves purchase history for a player"})
};

}  // namespace VelmoraConnector
