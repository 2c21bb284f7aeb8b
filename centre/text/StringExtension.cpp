#include "centre/text/StringExtension.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

#include <re2/re2.h>

#include "centre/localisation/TextCase.h"

namespace VokCenterTool {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Tag prefixes and replacement keys by their second byte, as bit sets of their index in table
// order: at a '<' or '&' only the few entries of one bucket are compared.
struct Buckets {
    std::uint32_t tags[256] = {};
    std::uint32_t keys[2][256] = {};  // [0] keys starting with '<', [1] with '&'
    std::size_t longestKey = 0;

    Buckets() {
        for (std::size_t i = 0; i < StringExtension::Tags.size(); ++i)
            tags[static_cast<unsigned char>(StringExtension::Tags[i][1])] |= 1u << i;
        for (std::size_t i = 0; i < StringExtension::ToReplace.size(); ++i) {
            const std::string_view key = StringExtension::ToReplace[i].first;
            keys[key[0] == '&' ? 1 : 0][static_cast<unsigned char>(key[1])] |= 1u << i;
            longestKey = std::max(longestKey, key.size());
        }
    }
};
const Buckets kBuckets;

bool StartsWith(const char* at, const char* end, std::string_view text) {
    return static_cast<std::size_t>(end - at) >= text.size() && std::memcmp(at, text.data(), text.size()) == 0;
}

std::size_t TagAt(const char* at, const char* end) {
    if (end - at < 2) return 0;
    // Only one prefix can match at a place: none is the start of another.
    for (std::uint32_t set = kBuckets.tags[static_cast<unsigned char>(at[1])]; set != 0; set &= set - 1) {
        const std::string_view tag = StringExtension::Tags[static_cast<std::size_t>(__builtin_ctz(set))];
        if (StartsWith(at, end, tag)) return tag.size();
    }
    return 0;
}

// The replacement key at `at` ('<' or '&' there), first in table order; -1 when none.
int KeyAt(const char* at, const char* end) {
    if (end - at < 2) return -1;
    for (std::uint32_t set = kBuckets.keys[*at == '&' ? 1 : 0][static_cast<unsigned char>(at[1])]; set != 0;
         set &= set - 1) {
        const int index = __builtin_ctz(set);
        if (StartsWith(at, end, StringExtension::ToReplace[static_cast<std::size_t>(index)].first)) return index;
    }
    return -1;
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
    std::string builder;
    if (!CleanInto(source, builder)) builder.assign(source);  // one copy less when nothing was cleaned
    StringBuilderReplace(builder);
    return builder;
}

// The fifteen passes of the tag list collapse into one scan: no prefix contains '>', and a
// deletion only ever removes text up to the next '>', so an earlier pass can neither make a new
// match for a later prefix nor change where a later match's attributes end. A match that a pass
// deletes as part of another tag's attributes is skipped here the same way.
void StringExtension::StringBuilderClean(std::string& builder) {
    std::string out;
    if (CleanInto(builder, out)) builder.swap(out);
}

bool StringExtension::CleanInto(std::string_view source, std::string& out) {
    if (source.empty()) return false;  // an empty view may hold no pointer at all, which memchr must not get
    const char* const begin = source.data();
    const char* const end = begin + source.size();
    const char* at = static_cast<const char*>(std::memchr(begin, '<', source.size()));
    if (at == nullptr) return false;
    out.clear();
    out.reserve(source.size());
    const char* copied = begin;
    bool noCloseLeft = false;
    while (at != nullptr) {
        const char* next = at + 1;
        if (const std::size_t length = TagAt(at, end); length != 0) {
            const char* after = at + length;
            next = after;
            if (after != end && *after != ClosingBracketChar) {
                // Once no '>' is left, no later search needs to look again: text full of unclosed
                // tags stays linear.
                const char* close = nullptr;
                if (!noCloseLeft) {
                    close = static_cast<const char*>(std::memchr(after, ClosingBracketChar, end - after));
                    noCloseLeft = close == nullptr;
                }
                if (close != nullptr) {
                    out.append(copied, after);
                    copied = close;
                    next = close;
                }
            }
        }
        at = next < end ? static_cast<const char*>(std::memchr(next, '<', end - next)) : nullptr;
    }
    if (copied == begin) return false;
    out.append(copied, end);
    return true;
}

// The table's passes, one after another, are the same as one scan that replaces every key where
// it stands, except where a replacement makes a key that was not there before (a deletion joins
// "<" and "p>", "&amp;" leaves an "&" before "gt;"). No two keys can overlap, so such a made key
// survives the scan untouched, across the edge of a replaced place. The scan notes its places and
// looks at each one's edges; where a key shows there, the passes are run one by one instead.
void StringExtension::StringBuilderReplace(std::string& builder) {
    const char* const begin = builder.data();
    const char* const end = begin + builder.size();
    struct Place {
        std::size_t begin, end;
    };
    std::string out;
    out.reserve(builder.size());
    std::vector<Place> places;
    const char* copied = begin;
    const char* lt = static_cast<const char*>(std::memchr(begin, '<', builder.size()));
    const char* amp = static_cast<const char*>(std::memchr(begin, '&', builder.size()));
    while (lt != nullptr || amp != nullptr) {
        const char* at = (amp == nullptr || (lt != nullptr && lt < amp)) ? lt : amp;
        const char* next = at + 1;
        if (const int index = KeyAt(at, end); index >= 0) {
            const auto& [key, value] = ToReplace[static_cast<std::size_t>(index)];
            out.append(copied, at);
            places.push_back({out.size(), out.size() + value.size()});
            out.append(value);
            next = copied = at + key.size();
        }
        if (lt != nullptr && lt < next) lt = static_cast<const char*>(std::memchr(next, '<', end - next));
        if (amp != nullptr && amp < next) amp = static_cast<const char*>(std::memchr(next, '&', end - next));
        if (lt != nullptr && lt >= end) lt = nullptr;
        if (amp != nullptr && amp >= end) amp = nullptr;
    }
    if (places.empty()) return;
    out.append(copied, end);

    const char* const text = out.data();
    const char* const textEnd = text + out.size();
    for (const Place& place : places) {
        // A key that shares a byte with the value put in, or runs across the place of a deletion.
        const std::size_t from = place.begin >= kBuckets.longestKey ? place.begin - kBuckets.longestKey + 1 : 0;
        const std::size_t to = place.end > place.begin ? place.end : place.begin;
        for (std::size_t a = from; a < to; ++a) {
            if (text[a] != '<' && text[a] != '&') continue;
            const int index = KeyAt(text + a, textEnd);
            if (index < 0) continue;
            const std::size_t b = a + ToReplace[static_cast<std::size_t>(index)].first.size();
            const bool touches = place.end > place.begin ? b > place.begin : (a < place.begin && b > place.begin);
            if (!touches) continue;
            std::string scratch;
            for (const auto& [key, value] : ToReplace) ReplaceAll(builder, scratch, key, value);
            return;
        }
    }
    builder.swap(out);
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
    const std::string lower = TextCase::ToLower(source);
    std::string out;
    out.reserve(lower.size() + 8);
    for (char c : lower) {
        if (c == ' ')
            out += '_';
        else if (c == '&')
            out += "and";
        else
            out += c;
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
