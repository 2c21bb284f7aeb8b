/*
 * Derives the device description from the host: orientation from the screen size, system name from
 * uname, language from the environment. The language path first picks one locale, then lets the
 * LANGUAGE list override it unless that locale is C, and looks codes up in one table. A code the
 * table lacks ends as English.
 */
#include "platform/engine/services/Device.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include <sys/utsname.h>

namespace Engine {

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    // A square screen counts as portrait.
    orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

namespace {
// The English name of the locale's language, or nullptr when the code is not known.
const char* KnownLanguage(std::string_view locale) {
    static constexpr std::pair<std::string_view, const char*> kLanguages[] = {
        {"zh", "Chinese"},    {"en", "English"},    {"de", "German"},    {"fr", "French"},     {"es", "Spanish"},
        {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"pt", "Portuguese"}, {"ru", "Russian"},
        {"nl", "Dutch"},      {"pl", "Polish"},     {"tr", "Turkish"},   {"sv", "Swedish"},    {"da", "Danish"},
        {"fi", "Finnish"},    {"nb", "Norwegian"},  {"no", "Norwegian"}, {"ar", "Arabic"},     {"th", "Thai"},
        {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"uk", "Ukrainian"}, {"cs", "Czech"},      {"el", "Greek"},
        {"he", "Hebrew"},     {"hu", "Hungarian"},  {"ro", "Romanian"},  {"nn", "Norwegian"},
    };
    // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" gives "pt". The match is exact and
    // case-sensitive, so "eng" does not match "en".
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const auto& [prefix, name] : kLanguages)
        if (code == prefix) return name;
    return nullptr;
}

bool IsSet(const char* value) {
    return value && *value;
}
}  // namespace

std::string Device::LanguageFromLocale(const std::string& locale) {
    const char* name = KnownLanguage(locale);
    return name ? name : "English";
}

std::string Device::LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                            const char* lang) {
    // The first set variable wins even if its language is unknown: LC_ALL "xx" with LANG "de_DE"
    // gives English, not German.
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : "C";
    const std::string_view localeName(locale);
    // "C.UTF-8" is still the C locale with another encoding, so LANGUAGE is ignored for it too.
    const bool cLocale = localeName == "C" || localeName == "POSIX" || localeName.starts_with("C.");
    // Like gettext, LANGUAGE only counts when a real locale is chosen.
    if (IsSet(language) && !cLocale) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // Unknown and empty entries are skipped: "xx::de:en" gives German.
            if (const char* name = KnownLanguage(list.substr(0, colon))) return name;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    return LanguageFromLocale(locale);
}

Device Device::DetectDesktop() {
    Device d;
    utsname u{};
    // If uname fails, the default operatingSystem stays.
    if (uname(&u) == 0) d.operatingSystem = std::string(u.sysname) + " " + u.release;
    d.systemLanguage = LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                               std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return d;
}

}  // namespace Engine
