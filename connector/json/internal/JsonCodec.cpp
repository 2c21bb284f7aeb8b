/*
 * Builds the texts of type errors: Describe names the kind of value found, and Mismatch throws the
 * exception that carries it.
 */
#include "connector/json/internal/JsonCodec.h"

namespace VelmoraConnector::JsonKinds {

std::string Describe(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::value_t::null:
            return "null";
        case JsonValue::value_t::object:
            return "an object";
        case JsonValue::value_t::array:
            return "an array";
        // String contents stay out of error texts: they may be credentials.
        case JsonValue::value_t::string:
            return "a string";
        case JsonValue::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned:
        case JsonValue::value_t::number_float:
            // Numbers are shown with their value, which helps with range errors.
            return "number " + value.dump();
        default:
            return "an unreadable value";
    }
}

// Never returns. Expecting "an array" and finding 5 gives "Expected an array, got number 5."
void Mismatch(const char* expected, const JsonValue& value) {
    throw DeserializationException(std::string("Expected ") + expected + ", got " + Describe(value) + ".");
}

}  // namespace VelmoraConnector::JsonKinds
