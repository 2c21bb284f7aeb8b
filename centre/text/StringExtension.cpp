#include "centre/text/StringExtension.h"

#include <cctype>
#include <cstring>

#include <re2/re2.h>

namespace VokCenterTool {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::size_t TagAt(const char* at, const char* end) {
    // Only one prefix can match at a place: none is the start of another.
    for (std::string_view tag : StringExtension::Tags) {
        if (static_cast<std::size_t>(end - at) >= tag.size() && std::memcmp(at, tag.data(), tag.size()) == 0)
            return tag.size();
    }
    return 0;
}

// One replacement pass: every occurrence of key, left to right, non-overlapping; what is put in
// is not looked at again.
void ReplaceAll(std::string& text, std::string& scratch, std::string_view key, std::string_view value) {
    std::size_t found = text.find(key);
    if (found == std::string::npos) return;
    scratch.clear();
    std::size_t from = 0;
    while (found != std::string::npos) {
        scratch.append(text, from, found - from);
        scratch.append(value);
        from = found + key.size();
        found = text.find(key, from);
    }
    scratch.append(text, from, std::string::npos);
    text.swap(scratch);
}

}  // namespace

std::string StringExtension::ConvertHtmlTags(std::string_view source) {
    std::string builder(source);
    StringBuilderClean(builder);
    StringBuilderReplace(builder);
    return builder;
}

// The fifteen passes of the tag list collapse into one scan: no prefix contains '>', and a
// deletion only ever removes text up to the next '>', so an earlier pass can neither make a new
// match for a later prefix nor change where a later match's attributes end. A match that a pass
// deletes as part of another tag's attributes is skipped here the same way.
void StringExtension::StringBuilderClean(std::string& builder) {
    const char* const begin = builder.data();
    const char* const end = begin + builder.size();
    const char* at = static_cast<const char*>(std::memchr(begin, '<', builder.size()));
    if (at == nullptr) return;
    std::string out;
    out.reserve(builder.size());
    const char* copied = begin;
    while (at != nullptr) {
        const char* next = at + 1;
        if (const std::size_t length = TagAt(at, end); length != 0) {
            const char* after = at + length;
            next = after;
            if (after != end && *after != ClosingBracketChar) {
                const auto* close = static_cast<const char*>(std::memchr(after, ClosingBracketChar, end - after));
                if (close != nullptr) {
                    out.append(copied, after);
                    copied = close;
                    next = close;
                }
            }
        }
        at = next < end ? static_cast<const char*>(std::memchr(next, '<', end - next)) : nullptr;
    }
    if (copied == begin) return;
    out.append(copied, end);
    builder.swap(out);
}

void StringExtension::StringBuilderReplace(std::string& builder) {
    std::string scratch;
    for (const auto& [key, value] : ToReplace) ReplaceAll(builder, scratch, key, value);
}

std::string StringExtension::Escape(std::string_view source) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(source.size() * 3);
    for (char c : source) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            out += c;
        } else if (c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}

bool StringExtension::IsValidEmail(std::string_view source) {
    static const RE2 pattern(EmailAddressRegex);
    return RE2::FullMatch(source, pattern);
}

bool StringExtension::IsValidUri(std::string_view source) {
    for (char c : source) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::size_t colon = source.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = source.substr(0, colon);
    if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) return false;
    std::string_view authority = source.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        // An IPv6 literal: "[...]" and an optional port.
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        host = host.substr(0, close + 1);
        authority = rest.empty() ? std::string_view{} : rest.substr(1);
        for (char c : authority)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    if (const std::size_t portColon = host.find(':'); portColon != std::string_view::npos) {
        const std::string_view port = host.substr(portColon + 1);
        if (port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        host = host.substr(0, portColon);
    }
    if (host.empty()) return false;
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '%' || u >= 0x80)) return false;
    }
    return true;
}

std::string StringExtension::ApplyEventFormatting(std::string_view source) {
    std::string out;
    out.reserve(source.size() + 8);
    for (char c : source) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == ' ')
            out += '_';
        else if (lower == '&')
            out += "and";
        else
            out += lower;
    }
    return out;
}

bool StringExtension::IsValidUtf8(std::string_view source) {
    std::size_t i = 0;
    while (i < source.size()) {
        const auto lead = static_cast<unsigned char>(source[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > source.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(source[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace VokCenterTool
