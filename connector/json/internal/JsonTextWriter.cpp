#include "connector/json/internal/JsonTextWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "connector/json/JsonValue.h"

namespace VelmoraConnector {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Whether a byte of the word is below `limit` (at most 0x80).
bool HasByteBelow(std::uint64_t word, unsigned limit) {
    return ((word - kOnes * limit) & ~word & kHighBits) != 0;
}
bool HasByte(std::uint64_t word, char byte) {
    return HasByteBelow(word ^ (kOnes * static_cast<unsigned char>(byte)), 1);
}

// Neither escaped nor checked as UTF-8 by dump(): printable ASCII other than '"' and '\'.
// Eight bytes at a time.
bool IsPlain(const std::string& text) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if ((word & kHighBits) != 0 || HasByteBelow(word, 0x20) || HasByte(word, '"') || HasByte(word, '\\')) {
            return false;
        }
    }
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
    }
    return true;
}

// A string as dump() writes it; false when it must go through dump() instead.
bool AppendPlainString(std::string& out, const std::string& text) {
    if (!IsPlain(text)) return false;
    out += '"';
    out += text;
    out += '"';
    return true;
}

template <class N>
void AppendInteger(std::string& out, N number) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

}  // namespace

std::string JsonTextWriter::Write(const JsonValue& value) {
    std::string out;
    out.reserve(256);
    Append(out, value);
    return out;
}

void JsonTextWriter::Append(std::string& out, const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.get_ref<const JsonValue::object_t&>()) {
                if (!first) out += ',';
                first = false;
                if (!AppendPlainString(out, key)) out += JsonValue(key).dump();
                out += ':';
                Append(out, member);
            }
            out += '}';
            return;
        }
        case JsonValue::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                Append(out, element);
            }
            out += ']';
            return;
        }
        case JsonValue::value_t::string:
            if (AppendPlainString(out, value.get_ref<const std::string&>())) return;
            break;
        case JsonValue::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case JsonValue::value_t::null:
            out += "null";
            return;
        case JsonValue::value_t::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            return;
        case JsonValue::value_t::number_unsigned:
            AppendInteger(out, value.get<std::uint64_t>());
            return;
        default:
            break;
    }
    out += value.dump();
}

}  // namespace VelmoraConnector
