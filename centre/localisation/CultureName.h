#pragma once
#include <array>
#include <string>

#include "centre/localisation/Language.h"

namespace VokCenterTool {

// Culture names of the languages, indexed by the enumeration value.
class CultureName {
public:
    static const std::array<const char*, kLanguageCount> LanguageCultureNames;

    static std::string GetCultureName(Language lang);
    // The first language, in enumeration order, whose culture name starts with the lower-cased
    // culture; EN_US when none does.
    static Language GetLanguage(const std::string& culture);
};

}  // namespace VokCenterTool
