/*
 * Describes an award by id, name and price. The SingleOrArrayConverter template used at the end
 * arrives through CommercePrice.h, so that include has to stay.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/records/commerce/CommercePrice.h"

namespace VelmoraConnector {

class CommerceAward : public Record {
public:
    std::optional<std::string> awardId;
    // Null when the award has no price; check it before reading currency or amount.
    std::shared_ptr<CommercePrice> awardPrice;
    std::optional<std::string> name;

    template <class V>
    void Fields(V& v) {
        v("awardId", awardId);
        v("awardPrice", awardPrice);
        v("name", name);
    }
    VELMORA_RECORD(CommerceAward, Record)
};

class CommerceAwardSingleOrArrayConverter : public SingleOrArrayConverter<CommerceAward> {};

}  // namespace VelmoraConnector
