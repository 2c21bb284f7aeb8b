#include "centre/text/StringExtension.h"

#include <cctype>

namespace VokCenterTool {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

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
