#pragma once
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Ringtower::RecordJson {

// Tolerant reading of the saved records: whatever is stored, a member that is absent or not of
// its kind reads as 0, false or empty, and text that is not JSON reads as an object without
// members. Nothing here throws.

// The stored text as an object; anything else (not JSON, an array, a number...) is an empty object.
nlohmann::ordered_json ParseObject(std::string_view text);

// A whole number that fits 32 bits; anything else is 0.
std::int32_t Int32(const nlohmann::ordered_json& object, const char* member);
// A whole number that fits 64 bits; anything else is 0.
std::int64_t Int64(const nlohmann::ordered_json& object, const char* member);
// true or false; anything else is false.
bool Bool(const nlohmann::ordered_json& object, const char* member);
// The member if it is an array, else nullptr.
const nlohmann::ordered_json* Array(const nlohmann::ordered_json& object, const char* member);

}  // namespace Ringtower::RecordJson
