/*
 * Turns backslash escapes into the characters they stand for, in one pass from left to right.
 * Decode copies the plain text up to the next backslash, then tries the escape forms in turn, each
 * moving the index past what it consumed. A form that does not fit writes only the backslash and
 * leaves the index on the next character, which the following round copies as plain text. Numeric
 * escapes end in AppendUtf8, so code points become UTF-8 in one place.
 */
#include "centre/localisation/EscapeDecoder.h"

#include <optional>

namespace VokCenterTool {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly `digits` hex digits at text[pos...], or nothing.
std::optional<char32_t> ReadHex(std::string_view text, std::size_t pos, int digits) {
    // The subtraction is unsigned, so pos must not exceed the text's size; both calls in Decode
    // keep to that.
    if (text.size() - pos < static_cast<std::size_t>(digits)) return std::nullopt;
    char32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexValue(text[pos + static_cast<std::size_t>(i)]);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(d);
    }
    return value;
}

bool IsAsciiWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void EscapeDecoder::AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 shows the split: the top bits give 0xC0 | 3 = 0xC3 and the low six give 0x80 |
        // 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EscapeDecoder::Decode(std::string_view text) {
    std::string out;
    // Enough for the whole result, since no escape decodes to more bytes than it takes up in the
    // text.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t slash = text.find('\\', i);
        if (slash == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, slash - i));
        i = slash + 1;
        if (i == text.size()) {  // a trailing backslash stays
            out += '\\';
            break;
        }
        const char c = text[i];
        auto simple = [&](char value) {
            out += value;
            ++i;
        };
        // In the cases, continue goes on with the outer while loop; the default's break only
        // leaves the switch for the longer forms below.
        switch (c) {
            case 'a':
                simple('\a');
                continue;
            case 'b':
                simple('\b');
                continue;
            case 'e':
                simple('\x1B');
                continue;
            case 'f':
                simple('\f');
                continue;
            case 'n':
                simple('\n');
                continue;
            case 'r':
                simple('\r');
                continue;
            case 't':
                simple('\t');
                continue;
            case 'v':
                simple('\v');
                continue;
            default:
                break;
        }
        if (c >= '0' && c <= '7') {
            char32_t value = 0;
            int digits = 0;
            while (digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
                value = value * 8 + static_cast<char32_t>(text[i] - '0');
                ++i;
                ++digits;
            }
            // \101 gives 1 * 64 + 1 = 65, "A". Three digits can reach 511, so the mask keeps the
            // low eight bits: \400 is 256 and becomes 0.
            AppendUtf8(out, value & 0xFF);
            continue;
        }
        if (c == 'x' || c == 'u') {
            const int digits = c == 'x' ? 2 : 4;
            const auto value = ReadHex(text, i + 1, digits);
            if (!value) {  // cut short: keep the backslash and go on after it
                out += '\\';
                continue;
            }
            i += 1 + static_cast<std::size_t>(digits);
            char32_t codePoint = *value;
            if (c == 'u' && IsHighSurrogate(codePoint) && text.substr(i, 2) == "\\u") {
                const auto low = ReadHex(text, i + 2, 4);
                if (low && IsLowSurrogate(*low)) {
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
                    // Skips the second escape, a backslash, the "u" and four digits.
                    i += 6;
                }
            }
            AppendUtf8(out, codePoint);
            continue;
        }
        if (c == 'c') {
            if (i + 1 < text.size()) {
                char letter = text[i + 1];
                if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
                // The range from "@" to "_" maps to 0 to 31, so \cA and \ca both give 1. Other
                // characters leave the escape as written.
                if (letter >= '@' && letter <= '_') {
                    out += static_cast<char>(letter - '@');
                    i += 2;
                    continue;
                }
            }
            out += '\\';
            continue;
        }
        // The cast keeps bytes of multi-byte UTF-8 characters out of this branch, where char may
        // be signed and such bytes negative.
        if (static_cast<unsigned char>(c) < 0x80 && !IsAsciiWordChar(c)) {
            simple(c);
            continue;
        }
        out += '\\';  // no escape: keep it as written, the character follows as plain text
    }
    return out;
}

}  // namespace VokCenterTool
