/*
 * Maps a product name and its purchase count to JSON, with read-only accessors over the public
 * fields and a converter for lists.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"

namespace VelmoraConnector {

// How often the player bought one product.
class PurchaseData : public Record {
public:
    // The JSON keys drop the leading underscore, so renaming a member does not change the format.
    std::optional<std::string> _productName;
    std::int32_t _noOfProductPurchases = 0;

    template <class V>
    void Fields(V& v) {
        v("productName", _productName);
        v("noOfProductPurchases", _noOfProductPurchases);
    }
    VELMORA_RECORD(PurchaseData, Record)

    const std::optional<std::string>& ProductName() const { return _productName; }
    std::int32_t NumProductPurchases() const { return _noOfProductPurchases; }
};

// Used by PurchaseHistory for its purchase list.
class PurchaseDataSingleOrArrayConverter : public SingleOrArrayConverter<PurchaseData> {};

}  // namespace VelmoraConnector
