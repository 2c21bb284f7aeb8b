/*
 * Pairs a currency number with an amount; products use it for prices, sell prices and wallet
 * amounts, awards for their price.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"

namespace VelmoraConnector {

class CommercePrice : public Record {
public:
    std::int32_t currency = 0;
    // Has 64 bits, so do not narrow it to the 32-bit type of currency.
    std::int64_t amount = 0;

    template <class V>
    void Fields(V& v) {
        v("currency", currency);
        v("amount", amount);
    }
    VELMORA_RECORD(CommercePrice, Record)
};

class CommercePriceSingleOrArrayConverter : public SingleOrArrayConverter<CommercePrice> {};

}  // namespace VelmoraConnector
