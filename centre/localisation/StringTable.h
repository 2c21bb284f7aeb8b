#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace VokCenterTool {

// Reads one culture's string table: an XML document whose root's child elements each carry a key
// in their "name" attribute and the text as their inner text. Element names are not examined.
class StringTable {
public:
    using Map = std::unordered_map<std::string, std::string>;

    // Fills `out` (emptied first) in document order; the first entry of a key wins. Text that is not
    // well-formed XML leaves `out` untouched and returns false, with the parser's reason in `error`.
    static bool Parse(std::string_view xml, Map& out, std::string* error = nullptr);

    // A table value as shown: every "{BR}" becomes a line break, backslash escapes are decoded, and
    // bytes that are not UTF-8 become U+FFFD so no label is handed broken text.
    static std::string DecodeValue(std::string_view raw);
};

}  // namespace VokCenterTool
