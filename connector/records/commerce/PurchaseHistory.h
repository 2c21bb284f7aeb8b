/*
 * Carries an organic-user flag and a list of per-product purchase counts, read through const
 * accessors.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/PurchaseData.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// The player's purchases across the maker's games; only these two members travel.
class PurchaseHistory : public Response {
public:
    bool _organicUser = false;
    List<PurchaseData> _historicUserPurchases;

    template <class V>
    void Fields(V& v) {
        v("organicUser", _organicUser);
        v("historicUserPurchases", _historicUserPurchases, PurchaseDataSingleOrArrayConverter{});
    }
    VELMORA_RECORD(PurchaseHistory, Response)

    bool IsOrganicUser() const { return _organicUser; }
    // False both for an absent list and for one that is present but empty.
    bool HasHistoricPurchases() const { return _historicUserPurchases && !_historicUserPurchases->empty(); }
    // Can be an absent list, so check HasHistoricPurchases before dereferencing it.
    const List<PurchaseData>& HistoricPurchases() const { return _historicUserPurchases; }
};

}  // namespace VelmoraConnector
