#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceAward.h"
#include "connector/records/commerce/CommerceProduct.h"
#include "connector/records/commerce/CommerceProductOffer.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

// The shop: products, awards and offers.
class CommerceDetails : public CachedResponse {
public:
    List<CommerceProduct> products;
    List<CommerceAward> awards;
    List<CommerceProductOffer> offers;

    template <class V>
    void Fields(V& v) {
        v("products", products, CommerceProductSingleOrArrayConverter{});
        v("awards", awards, CommerceAwardSingleOrArrayConverter{});
        v("offers", offers, CommerceProductOfferSingleOrArrayConverter{});
    }
    VELMORA_RECORD(CommerceDetails, CachedResponse)

    std::string CacheIdentifier() const override { return "commerceDetails"; }

    bool HasOffers() const;
    // Some offer has an end.
    bool HasTimeLimitedOffer() const;
    bool HasOfferForProduct(const CommerceProduct& product) const;
    // The first offer for the product, or null.
    std::shared_ptr<CommerceProductOffer> GetOfferForProduct(const CommerceProduct& product) const;
    // The latest end of the offers that have one; none when no offer has an end.
    std::optional<CommerceProductOffer::LocalTime> GetFurthestOfferEndDate() const;
};

}  // namespace VelmoraConnector
