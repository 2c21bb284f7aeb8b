/*
 * Pairs an optional name with a count, and names a converter type for such records.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

class Item : public Record {
public:
    std::optional<std::string> name;
    std::int32_t count = 0;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("count", count);
    }
    VELMORA_RECORD(Item, Record)
};

// Adds nothing to its base; it only gives the Item instantiation a name.
class ItemSingleOrArrayConverter : public SingleOrArrayConverter<Item> {};

}  // namespace VelmoraConnector
