#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {

// Readers for request fields: a missing key or a null reads as the empty default, as the
// client's own JSON reader would leave it; a value of another kind, or a number out of the
// field's range, is refused as a malformed request naming the member, never coerced.
class JsonFields {
public:
    [[noreturn]] static void Malformed(const std::string& key, const std::string& expected) {
        throw ServerFailure("malformed request", "\"" + key + "\" is not " + expected);
    }

    static std::string String(const nlohmann::json& object, const char* key) {
        const nlohmann::json* value = Find(object, key);
        if (value == nullptr) return {};
        if (!value->is_string()) Malformed(key, "a string");
        return value->get<std::string>();
    }
    static std::int64_t Integer(const nlohmann::json& object, const char* key) {
        const nlohmann::json* value = Find(object, key);
        return value == nullptr ? 0 : IntegerValue(*value, key);
    }
    static std::int32_t Int32(const nlohmann::json& object, const char* key) {
        const nlohmann::json* value = Find(object, key);
        return value == nullptr ? 0 : Int32Value(*value, key);
    }
    static std::int32_t Int32Value(const nlohmann::json& value, const std::string& key) {
        const std::int64_t number = IntegerValue(value, key);
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
            Malformed(key, "a 32-bit integer");
        return static_cast<std::int32_t>(number);
    }
    // A whole number in the 64-bit range; `key` names the member it belongs to.
    static std::int64_t IntegerValue(const nlohmann::json& value, const std::string& key) {
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                Malformed(key, "a 64-bit integer");
            return static_cast<std::int64_t>(value.get<std::uint64_t>());
        }
        if (!value.is_number_integer()) Malformed(key, "an integer");
        return value.get<std::int64_t>();
    }
    static bool Boolean(const nlohmann::json& object, const char* key) {
        const nlohmann::json* value = Find(object, key);
        if (value == nullptr) return false;
        if (!value->is_boolean()) Malformed(key, "true or false");
        return value->get<bool>();
    }
    static const nlohmann::json& Object(const nlohmann::json& object, const char* key) {
        const nlohmann::json* value = Find(object, key);
        if (value == nullptr) return None();
        if (!value->is_object()) Malformed(key, "an object");
        return *value;
    }
    // An array, or null when the member is missing or null.
    static const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
        const nlohmann::json* value = Find(object, key);
        if (value == nullptr) return None();
        if (!value->is_array()) Malformed(key, "a list");
        return *value;
    }
    static bool Has(const nlohmann::json& object, const char* key) { return Find(object, key) != nullptr; }

private:
    static const nlohmann::json& None() {
        static const nlohmann::json none;
        return none;
    }
    static const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
        if (!object.is_object()) return nullptr;
        const auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
};

}  // namespace DevServer
