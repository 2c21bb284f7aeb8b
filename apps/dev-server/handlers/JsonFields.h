#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace DevServer {

// Lenient readers for request fields: a missing key, a null or a value of another kind reads
// as the empty default, as the client's own JSON reader would leave it.
class JsonFields {
public:
    static std::string String(const nlohmann::json& object, const char* key) {
        if (!object.is_object()) return {};
        auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    static std::int64_t Integer(const nlohmann::json& object, const char* key) {
        if (!object.is_object()) return 0;
        auto it = object.find(key);
        return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    }
    static bool Boolean(const nlohmann::json& object, const char* key) {
        if (!object.is_object()) return false;
        auto it = object.find(key);
        return it != object.end() && it->is_boolean() && it->get<bool>();
    }
    static const nlohmann::json& Object(const nlohmann::json& object, const char* key) {
        static const nlohmann::json none;
        if (!object.is_object()) return none;
        auto it = object.find(key);
        return it != object.end() && it->is_object() ? *it : none;
    }
    static bool Has(const nlohmann::json& object, const char* key) {
        return object.is_object() && object.contains(key) && !object.at(key).is_null();
    }
};

}  // namespace DevServer
