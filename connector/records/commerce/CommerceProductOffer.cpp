/*
 * Works out an offer's local end time, its match with a product and its text forms. Products are
 * matched by name, and the end time takes its UTC offset from Utils.
 */
#include "connector/records/commerce/CommerceProductOffer.h"

#include "connector/Utils.h"
#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceProductOffer)

CommerceProductOffer::LocalTime CommerceProductOffer::GetEndDate() const {
    // Needs a real end: check HasEndDate first, since -1 would be read as one millisecond before
    // 1970.
    const std::chrono::sys_time<std::chrono::milliseconds> utc{std::chrono::milliseconds(offerEnds)};
    // The offset is asked for the end instant, not for now, so a daylight saving change in between
    // is respected. With an offset of one hour, offerEnds 0 becomes 3600000 ms, which is 01:00
    // local time.
    return LocalTime{utc.time_since_epoch() + Utils::GetUtcOffset(utc)};
}

bool CommerceProductOffer::HasOfferForProduct(const CommerceProduct& product) const {
    if (!productNames || !product.name) return false;
    for (const auto& name : *productNames) {
        // Both sides are optionals; product.name is known to be set here, so a null list entry
        // never matches.
        if (name == product.name) return true;
    }
    return false;
}

std::optional<std::string> CommerceProductOffer::GetCampaignKeyNoVersion() const {
    if (!campaignKey) return std::nullopt;
    // Without a ":" find returns npos and substr keeps the whole key. "spring:2" gives "spring",
    // and ":2" gives an empty text.
    return campaignKey->substr(0, campaignKey->find(':'));
}

std::string CommerceProductOffer::ToString() const {
    std::string names;
    if (productNames) {
        // The brackets are added only for a list that is present, so an empty list prints "[]" and
        // a null one prints nothing.
        names = "[";
        for (std::size_t i = 0; i < productNames->size(); ++i) {
            if (i > 0) names += ", ";
            names += (*productNames)[i].value_or("");
        }
        names += "]";
    }
    return "[CommerceProductOffer: campaignKey=" + campaignKey.value_or("") + ", productNames=" + names +
           ", availableItems=" + std::to_string(availableItems) + ", offerEnds=" + std::to_string(offerEnds) +
           ", limitedSupply=" + std::to_string(limitedSupply) + "]";
}

}  // namespace VelmoraConnector
