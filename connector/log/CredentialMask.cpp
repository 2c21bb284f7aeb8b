#include "connector/log/CredentialMask.h"

#include <algorithm>
#include <cctype>

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {
namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int Hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}
}  // namespace

bool CredentialMask::IsCredentialKey(std::string_view key) {
    const std::string lower = Lower(key);
    return lower == "session" || lower == "ticket" || lower.find("password") != std::string::npos ||
           lower.find("token") != std::string::npos || lower.find("secret") != std::string::npos;
}

void CredentialMask::MaskJson(JsonValue& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            const bool hasValue =
                !member.is_null() && !(member.is_string() && member.get_ref<const std::string&>().empty());
            if (IsCredentialKey(key) && hasValue && !member.is_structured()) {
                member = kMask;
            } else {
                MaskJson(member);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) MaskJson(element);
    }
}

std::string CredentialMask::MaskedJsonText(const JsonValue& value) {
    JsonValue copy = value;
    MaskJson(copy);
    return copy.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::string CredentialMask::MaskedBodyText(const std::string& body) {
    JsonValue parsed = JsonValue::parse(body, nullptr, false);
    if (parsed.is_discarded()) return Unescape(body);
    return Unescape(MaskedJsonText(parsed));
}

std::string CredentialMask::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char next = text[++i];
        switch (next) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                int code = Hex4(text, i + 1);
                if (code < 0) {
                    out += "\\u";
                    break;
                }
                i += 4;
                std::uint32_t point = static_cast<std::uint32_t>(code);
                if (point >= 0xD800 && point < 0xDC00 && i + 6 < text.size() && text[i + 1] == '\\' &&
                    text[i + 2] == 'u') {
                    int low = Hex4(text, i + 3);
                    if (low >= 0xDC00 && low < 0xE000) {
                        point = 0x10000 + ((point - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(out, point);
                break;
            }
            default:
                out += '\\';
                out += next;
        }
    }
    return out;
}

}  // namespace VelmoraConnector
