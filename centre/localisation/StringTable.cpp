/*
 * Turns the XML of one culture into a key-to-text map. Parse makes sure the whole document is well
 * formed before it touches the map, then takes each named child of the root, gathers its text with
 * InnerText and passes it to DecodeValue. DecodeValue checks the encoding last, so bytes produced
 * by the escapes are covered too.
 */
#include "centre/localisation/StringTable.h"

#include <pugixml.hpp>
#include <unicode/unistr.h>

#include "centre/localisation/EscapeDecoder.h"

namespace VokCenterTool {
namespace {

constexpr std::string_view kLineBreakMarker = "{BR}";
constexpr const char* kNameKey = "name";

// The concatenated text of every text and CDATA node below `element`, in document order. Walks
// without recursion, so a deeply nested hostile table cannot exhaust the stack.
std::string InnerText(const pugi::xml_node& element) {
    std::string text;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        // Go down first; a node without children moves to its sibling, or climbs until an ancestor
        // has one. An element holding "a", a child with "c", then "d" gives "acd".
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element && !node.next_sibling()) node = node.parent();
        // Reaching element again ends the walk before its own siblings are entered, so the next
        // entry's text stays out.
        if (!node || node == element) break;
        node = node.next_sibling();
    }
    return text;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        // The smallest code point this length may encode. A lower one is an overlong form: E0 80
        // 80 decodes to 0, below 0x800, and is refused.
        char32_t min;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // A sequence needs extra + 1 bytes, so one cut off at the end fails here before the loop
        // reads past it.
        if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
        // Keeps the lead byte's 5, 4 or 3 payload bits for extra 1, 2 or 3. E2 82 AC gives 0x2,
        // then 0x82, then 0x20AC.
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += 1 + static_cast<std::size_t>(extra);
    }
    return true;
}

}  // namespace

std::string StringTable::DecodeValue(std::string_view raw) {
    std::string withBreaks;
    withBreaks.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t marker = raw.find(kLineBreakMarker, i);
        withBreaks.append(raw.substr(i, marker == std::string_view::npos ? std::string_view::npos : marker - i));
        if (marker == std::string_view::npos) break;
        withBreaks += '\n';
        i = marker + kLineBreakMarker.size();
    }
    std::string decoded = EscapeDecoder::Decode(withBreaks);
    if (IsValidUtf8(decoded)) return decoded;
    std::string clean;
    icu::UnicodeString::fromUTF8(decoded).toUTF8String(clean);
    return clean;
}

bool StringTable::Parse(std::string_view xml, Map& out, std::string* error) {
    pugi::xml_document document;
    // Default parsing: entities and line ends are decoded, the doctype is skipped and never
    // expanded, whitespace-only text between elements is dropped.
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return false;
    }
    out.clear();
    for (pugi::xml_node child : document.document_element().children()) {
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_attribute name = child.attribute(kNameKey);
        if (!name) continue;
        // try_emplace leaves an existing entry alone, so the text of a repeated key is not even
        // decoded.
        auto [it, added] = out.try_emplace(name.value());
        if (added) it->second = DecodeValue(InnerText(child));
    }
    return true;
}

}  // namespace VokCenterTool
