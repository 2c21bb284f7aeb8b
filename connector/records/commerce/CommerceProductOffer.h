#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"
#include "connector/records/commerce/CommerceProduct.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace VelmoraConnector {

// A time- or supply-limited offer on some products. `offerEnds` is milliseconds since
// 1970-01-01 UTC, -1 for no end; `limitedSupply` is -1 for an unlimited supply.
class CommerceProductOffer : public Record {
public:
    std::optional<std::string> campaignKey;
    List<std::string> productNames;
    std::int32_t availableItems = 0;
    std::int64_t offerEnds = 0;
    std::int32_t limitedSupply = 0;

    template <class V>
    void Fields(V& v) {
        v("campaignKey", campaignKey);
        v("productNames", productNames, StringSingleOrArrayConverter{});
        v("availableItems", availableItems);
        v("offerEnds", offerEnds);
        v("limitedSupply", limitedSupply);
    }
    VELMORA_RECORD(CommerceProductOffer, Record)

    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    bool HasAvailableItems() const { return availableItems > 0; }
    bool HasLimitedSupply() const { return limitedSupply != -1; }
    bool HasEndDate() const { return offerEnds != -1; }
    // The end as a local wall-clock time: `offerEnds` shifted by the device's UTC offset at
    // that instant.
    LocalTime GetEndDate() const;
    // `productNames` is present and holds the product's name (a product without a name has
    // no offer).
    bool HasOfferForProduct(const CommerceProduct& product) const;
    // The part of `campaignKey` before the first ":", the whole key without one (null stays
    // null).
    std::optional<std::string> GetCampaignKeyNoVersion() const;
    // "[CommerceProductOffer: campaignKey=K, productNames=[a, b], availableItems=N,
    // offerEnds=E, limitedSupply=L]"; null texts and lists are written empty.
    std::string ToString() const;
};

class CommerceProductOfferSingleOrArrayConverter : public SingleOrArrayConverter<CommerceProductOffer> {};

}  // namespace VelmoraConnector
