#pragma once
#include <string>
#include <string_view>

#include "centre/localisation/Language.h"

namespace VokCenterTool {

// Case mapping by each language's own rules, through ICU: Turkish "i" becomes "İ" and "ı" becomes
// "I", German "ß" becomes "SS", Greek loses its accents in capitals.
class TextCase {
public:
    // UTF-8 in and out; ill-formed bytes pass through unchanged (table texts never carry any).
    static std::string ToUpper(std::string_view text, Language language);
    // By the rules common to all languages (no Turkish dotless i): for identifiers.
    static std::string ToLower(std::string_view text);
};

}  // namespace VokCenterTool
