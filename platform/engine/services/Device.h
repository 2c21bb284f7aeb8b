#pragma once
#include <string>

namespace Engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

// What the game may ask of the device. The host sets these; the defaults describe a desktop
// window standing in for a portrait phone.
class Device {
public:
    int screenWidth = 540;
    int screenHeight = 960;
    float dpi = 96;  // 0 = unknown
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::string systemLanguage = "English";  // English name of the language, e.g. "Chinese"
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    std::string applicationVersion = "1.0";  // the host application's version string

    // Sets the size and the orientation that follows from it (taller than wide: portrait).
    void SetScreenSize(int width, int height);

    // This machine: its OS from uname, its language from LANGUAGE / LC_ALL / LC_MESSAGES / LANG.
    static Device DetectDesktop();
    // "zh_CN.UTF-8" -> "Chinese"; unknown or "C"/"POSIX" -> "English".
    static std::string LanguageFromLocale(const std::string& locale);
    // The language the way gettext picks the messages' language: the first known entry of the
    // LANGUAGE list ("de:en") unless the locale is C, else the first of LC_ALL, LC_MESSAGES, LANG
    // that is set. Null or empty values count as unset.
    static std::string LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                               const char* lang);
};

}  // namespace Engine
