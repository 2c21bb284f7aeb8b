/*
 * Passes a dictionary through the record interface without a wrapper: {"a":1} is written as field
 * "a", not under "Value".
 */
#include "connector/store/internal/CacheDictionary.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

void CacheDictionary::WriteFields(JsonWriter& writer) const {
    for (const auto& [key, value] : Value.items()) writer(key.c_str(), value);
}

void CacheDictionary::ReadFields(JsonReader& reader) {
    Value = reader.Object();
}

}  // namespace VelmoraConnector
