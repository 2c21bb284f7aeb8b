/*
 * Turns stored JSON into a record for Get, keeping a stored null distinct from a missing entry.
 */
#include "connector/store/IPersistence.h"

#include "connector/json/JsonValue.h"

namespace VelmoraConnector {

std::shared_ptr<Record> IPersistence::DecodeStored(const JsonValue& json, const RecordReading::Target& target) {
    if (json.is_null()) return nullptr;
    return RecordReading::ReadTree(json, target, ReadOptions::Plain());
}

}  // namespace VelmoraConnector
