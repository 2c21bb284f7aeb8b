/*
 * Maps between languages and culture names through one table whose index is the enumeration value.
 */
#include "centre/localisation/CultureName.h"

#include <cctype>
#include <string_view>

namespace VokCenterTool {

const std::array<const char*, kLanguageCount> CultureName::LanguageCultureNames = {
    "en-us", "pt-br", "es", "no", "de", "fr", "da", "sv", "tr", "it", "nl", "ru", "pl", "fi", "el"};

// A value outside the table gets the first name, "en-us".
std::string CultureName::GetCultureName(Language lang) {
    const auto index = static_cast<std::size_t>(lang);
    return index < LanguageCultureNames.size() ? LanguageCultureNames[index] : LanguageCultureNames[0];
}

Language CultureName::GetLanguage(const std::string& culture) {
    std::string lower = culture;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < LanguageCultureNames.size(); ++i) {
        // The given culture must be a prefix of the table's name, not the reverse: "pt" finds
        // "pt-br" at index 1, while "pt-PT" matches nothing and gives EN_US.
        if (std::string_view(LanguageCultureNames[i]).starts_with(lower)) return static_cast<Language>(i);
    }
    return Language::EN_US;
}

}  // namespace VokCenterTool
