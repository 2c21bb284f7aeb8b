#include "platform/engine/services/Device.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include <sys/utsname.h>

namespace Engine {

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

std::string Device::LanguageFromLocale(const std::string& locale) {
    static constexpr std::pair<std::string_view, const char*> kLanguages[] = {
        {"zh", "Chinese"},    {"en", "English"},    {"de", "German"},    {"fr", "French"},     {"es", "Spanish"},
        {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"pt", "Portuguese"}, {"ru", "Russian"},
        {"nl", "Dutch"},      {"pl", "Polish"},     {"tr", "Turkish"},   {"sv", "Swedish"},    {"da", "Danish"},
        {"fi", "Finnish"},    {"nb", "Norwegian"},  {"no", "Norwegian"}, {"ar", "Arabic"},     {"th", "Thai"},
        {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"uk", "Ukrainian"}, {"cs", "Czech"},      {"el", "Greek"},
        {"he", "Hebrew"},     {"hu", "Hungarian"},  {"ro", "Romanian"},
    };
    std::string_view code(locale);
    code = code.substr(0, code.find_first_of("_.@-"));
    for (const auto& [prefix, name] : kLanguages)
        if (code == prefix) return name;
    return "English";
}

Device Device::DetectDesktop() {
    Device d;
    utsname u{};
    if (uname(&u) == 0) d.operatingSystem = std::string(u.sysname) + " " + u.release;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            d.systemLanguage = LanguageFromLocale(v);
            break;
        }
    return d;
}

}  // namespace Engine
