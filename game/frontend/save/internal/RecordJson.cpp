/*
 * Parses stored text and looks up single members, turning whatever does not fit into 0, false,
 * null or an empty object. The Reader in the header calls these lookups for each field, so one
 * damaged member does not spoil the others.
 */
#include "game/frontend/save/internal/RecordJson.h"

#include <limits>

namespace Ringtower::RecordJson {
namespace {
// The result points into the given object and is valid only while that object lives unchanged.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& object, const char* member) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(member);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

nlohmann::ordered_json ParseObject(std::string_view text) {
    // No exceptions: a parse error gives a discarded value.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (!parsed.is_object()) return nlohmann::ordered_json::object();
    return parsed;
}

std::int64_t Int64(const nlohmann::ordered_json& object, const char* member) {
    const nlohmann::ordered_json* v = Member(object, member);
    if (!v) return 0;
    // The parser stores whole numbers from zero up as unsigned and negative ones as signed, so
    // both kinds need a branch.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<std::int64_t>();
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        // 9223372036854775808, one above the signed maximum, reads as 0 and does not wrap to a
        // negative number.
        return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? static_cast<std::int64_t>(u)
                                                                                         : 0;
    }
    return 0;
}

std::int32_t Int32(const nlohmann::ordered_json& object, const char* member) {
    const nlohmann::ordered_json* v = Member(object, member);
    // A number with a fraction part is not an integer to the parser, so even 5.0 reads as 0.
    if (!v || !v->is_number_integer()) return 0;
    const std::int64_t value = Int64(object, member);
    // Out of range gives 0, not a clamped or cut value: 3000000000 reads as 0.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

bool Bool(const nlohmann::ordered_json& object, const char* member) {
    const nlohmann::ordered_json* v = Member(object, member);
    return v && v->is_boolean() && v->get<bool>();
}

const nlohmann::ordered_json* Array(const nlohmann::ordered_json& object, const char* member) {
    const nlohmann::ordered_json* v = Member(object, member);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace Ringtower::RecordJson
