#pragma once

#include "connector/json/JsonValue.h"
#include "connector/json/Record.h"

namespace VelmoraConnector {

// A JSON dictionary stored as a record (what a CacheSerializer produces).
class CacheDictionary : public Record {
public:
    using SelfType = CacheDictionary;
    static constexpr const char* StaticRecordName = "CacheDictionary";

    CacheDictionary() = default;
    explicit CacheDictionary(JsonValue value) : Value(std::move(value)) {}

    JsonValue Value = JsonValue::object();

    const char* RecordName() const override { return StaticRecordName; }
    void WriteFields(JsonWriter& writer) const override;
    void ReadFields(JsonReader& reader) override;
};

}  // namespace VelmoraConnector
