#pragma once
#include <string>
#include <string_view>

namespace VokCenterTool {

// Text helpers shared by the centre's elements and events.
class StringExtension {
public:
    // An absolute http or https address with a host (scheme in any letter case); no blanks or
    // control characters anywhere.
    static bool IsValidUri(std::string_view source);
    // Lower-cases (ASCII), then every space becomes "_" and every "&" becomes "and".
    static std::string ApplyEventFormatting(std::string_view source);
    // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
    // beyond U+10FFFF.
    static bool IsValidUtf8(std::string_view source);
};

}  // namespace VokCenterTool
