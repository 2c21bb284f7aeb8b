/*
 * Holds three optional strings and hands each to a visitor under its own name.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

class ABTest : public Record {
public:
    // Optional keeps an unset string distinct from an empty one.
    std::optional<std::string> data;
    std::optional<std::string> group;
    std::optional<std::string> name;

    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("group", group);
        v("name", name);
    }
    VELMORA_RECORD(ABTest, Record)
};

}  // namespace VelmoraConnector
