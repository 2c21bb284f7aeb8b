/*
 * Maps a culture text to a language and prints a note when the text does not begin that language's
 * culture name.
 */
#include "apps/centre-demo/CultureArgument.h"

#include <cctype>
#include <iostream>
#include <string_view>

#include "centre/localisation/CultureName.h"
#include "centre/localisation/Localisation.h"

namespace CentreDemo {

VokCenterTool::Language CultureArgument::Read(const std::string& culture) {
    const VokCenterTool::Language language = VokCenterTool::Localisation::ToLanguage(culture);
    std::string lower = culture;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string chosen = VokCenterTool::CultureName::GetCultureName(language);
    // If chosen is "pt-br", "PT" has become "pt" and gives no note; an empty text begins any name.
    if (!std::string_view(chosen).starts_with(lower))
        std::cerr << "note: no table matches culture \"" << culture << "\"; showing " << chosen << "\n";
    return language;
}

}  // namespace CentreDemo
