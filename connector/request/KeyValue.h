/*
 * Holds an optional key and an optional value as a JSON record, the element type of a request's
 * tracks.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

// A tracking pair or an upload parameter.
class KeyValue : public Record {
public:
    KeyValue() = default;
    KeyValue(std::optional<std::string> k, std::optional<std::string> v) : key(std::move(k)), value(std::move(v)) {}

    std::optional<std::string> key;
    // Absent when RequestBase::TrackVar is given a null value; the pair itself is still kept.
    std::optional<std::string> value;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
    VELMORA_RECORD(KeyValue, Record)
};

}  // namespace VelmoraConnector
