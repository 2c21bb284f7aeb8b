#include "connector/records/commerce/CommerceProductOffer.h"

#include <algorithm>
#include <limits>

#include "connector/Utils.h"
#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceProductOffer)

// Ends come from the server, any int64: the offset is looked up at the nearest instant the
// system clock can hold (past about the year 2262 with nanosecond ticks, converting the end
// itself would overflow), and adding it saturates at the limits of int64.
CommerceProductOffer::LocalTime CommerceProductOffer::GetEndDate() const {
    using namespace std::chrono;
    const std::int64_t earliest = ceil<milliseconds>(system_clock::duration::min()).count();
    const std::int64_t latest = floor<milliseconds>(system_clock::duration::max()).count();
    const system_clock::time_point lookedUp{
        duration_cast<system_clock::duration>(milliseconds(std::clamp(offerEnds, earliest, latest)))};
    const std::int64_t offset = duration_cast<milliseconds>(Utils::GetUtcOffset(lookedUp)).count();
    std::int64_t local = 0;
    if (__builtin_add_overflow(offerEnds, offset, &local)) {
        local = offset > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return LocalTime{milliseconds(local)};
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
