#include "connector/json/Record.h"

#include "connector/json/JsonReader.h"
#include "connector/json/JsonWriter.h"

namespace VelmoraConnector {

JsonValue Record::ToJson() const {
    JsonValue object;
    JsonWriter::MakeObject(object, WrittenFieldCount());
    JsonWriter writer(object);
    WriteFields(writer);
    return object;
}

std::string Record::ToJsonText() const {
    return ToJson().dump();
}

void Record::ReadJson(const JsonValue& object, const ReadOptions& options) {
    if (!object.is_object()) throw DeserializationException("Expected an object.");
    JsonReader reader(object, options);
    ReadFields(reader);
}

}  // namespace VelmoraConnector
