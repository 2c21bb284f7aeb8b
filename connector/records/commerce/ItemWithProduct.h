/*
 * Pairs a product with a count, and supplies the converter for lists of such pairs.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"
#include "connector/records/commerce/CommerceProduct.h"

namespace VelmoraConnector {

class ItemWithProduct : public Record {
public:
    // Null until a product is read or set, so test it before use.
    std::shared_ptr<CommerceProduct> product;
    std::int32_t count = 0;

    template <class V>
    void Fields(V& v) {
        v("product", product);
        v("count", count);
    }
    VELMORA_RECORD(ItemWithProduct, Record)
};

// Pass it to the visitor beside a list field.
class ItemWithProductSingleOrArrayConverter : public SingleOrArrayConverter<ItemWithProduct> {};

}  // namespace VelmoraConnector
