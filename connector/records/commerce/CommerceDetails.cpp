/*
 * Answers questions about the shop's offers by scanning the offer list on each call, with no
 * result kept. The methods accept a null list, and the scans skip null entries. Product matching
 * and end dates are left to CommerceProductOffer.
 */
#include "connector/records/commerce/CommerceDetails.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceDetails)

bool CommerceDetails::HasOffers() const {
    return offers && !offers->empty();
}

bool CommerceDetails::HasTimeLimitedOffer() const {
    if (!offers) return false;
    for (const auto& offer : *offers) {
        if (offer && offer->HasEndDate()) return true;
    }
    return false;
}

bool CommerceDetails::HasOfferForProduct(const CommerceProduct& product) const {
    // Shares the search with GetOfferForProduct, so the two cannot disagree.
    return GetOfferForProduct(product) != nullptr;
}

std::shared_ptr<CommerceProductOffer> CommerceDetails::GetOfferForProduct(const CommerceProduct& product) const {
    if (!offers) return nullptr;
    for (const auto& offer : *offers) {
        if (offer && offer->HasOfferForProduct(product)) return offer;
    }
    return nullptr;
}

std::optional<CommerceProductOffer::LocalTime> CommerceDetails::GetFurthestOfferEndDate() const {
    std::optional<CommerceProductOffer::LocalTime> furthest;
    if (!offers) return furthest;
    for (const auto& offer : *offers) {
        // Offers without an end have to be left out before GetEndDate, which would turn their -1
        // into a real time just before 1970.
        if (!offer || !offer->HasEndDate()) continue;
        const auto end = offer->GetEndDate();
        // The first end found is taken as it is, later ones only if greater: with a zero UTC
        // offset, offerEnds of 5000, -1 and 3000 give 5000.
        if (!furthest || end > *furthest) furthest = end;
    }
    return furthest;
}

}  // namespace VelmoraConnector
