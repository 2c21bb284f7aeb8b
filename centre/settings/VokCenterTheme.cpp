#include "centre/settings/VokCenterTheme.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "centre/core/CentreResources.h"

namespace VokCenterTool {

// The theme file's field names, in declaration order.
struct ThemeFields {
    // Binds a JSON key to the member it fills. A new colour needs a row in kColours as well as a
    // field in the class; without the row its key in a theme file is passed over without an error.
    struct ColourField {
        const char* key;
        Engine::Color VokCenterTheme::*member;
    };
    static constexpr ColourField kColours[] = {
        {"genericElementBackgroundColor", &VokCenterTheme::_genericElementBackgroundColor},
        {"genericElementForegroundColor", &VokCenterTheme::_genericElementForegroundColor},
        {"genericButtonBackgroundColor", &VokCenterTheme::_genericButtonBackgroundColor},
        {"genericButtonForegroundColor", &VokCenterTheme::_genericButtonForegroundColor},
        {"categoryBackgroundColor", &VokCenterTheme::_categoryBackgroundColor},
        {"categoryForegroundColor", &VokCenterTheme::_categoryForegroundColor},
        {"articleBackgroundColor", &VokCenterTheme::_articleBackgroundColor},
        {"articleForegroundColor", &VokCenterTheme::_articleForegroundColor},
        {"titleBackgroundColor", &VokCenterTheme::_titleBackgroundColor},
        {"titleForegroundColor", &VokCenterTheme::_titleForegroundColor},
        {"textBackgroundColor", &VokCenterTheme::_textBackgroundColor},
        {"textForegroundColor", &VokCenterTheme::_textForegroundColor},
        {"logoBackgroundColor", &VokCenterTheme::_logoBackgroundColor},
        {"logoForegroundColor", &VokCenterTheme::_logoForegroundColor},
        {"navbarForegroundColor", &VokCenterTheme::_navbarForegroundColor},
        {"navbarBackgroundColor", &VokCenterTheme::_navbarBackgroundColor},
        {"preloaderLoadingBackgroundColor", &VokCenterTheme::_preloaderLoadingBackgroundColor},
        {"preloaderLoadingForegroundColor", &VokCenterTheme::_preloaderLoadingForegroundColor},
        {"preloaderErrorBackgroundColor", &VokCenterTheme::_preloaderErrorBackgroundColor},
        {"preloaderErrorForegroundColor", &VokCenterTheme::_preloaderErrorForegroundColor},
        {"overlayBackgroundColor", &VokCenterTheme::_overlayBackgroundColor},
    };
    struct SizeField {
        const char* key;
        std::int32_t VokCenterTheme::*member;
    };
    static constexpr SizeField kSizes[] = {
        {"titleFontSize", &VokCenterTheme::_titleFontSize},
        {"bodyFontSize", &VokCenterTheme::_bodyFontSize},
        {"buttonFontSize", &VokCenterTheme::_buttonFontSize},
    };
};

namespace {

[[noreturn]] void Bad(const std::string& field, const std::string& why) {
    throw std::invalid_argument("theme field \"" + field + "\": " + why);
}

// Alpha is preset to 1 and the loop overwrites only the components given: [0.2, 0.4, 0.6] yields
// 0.2, 0.4, 0.6, 1, while a fourth number replaces the 1.
Engine::Color ReadColour(const nlohmann::json& value, const std::string& field) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Bad(field, "expected [r, g, b] or [r, g, b, a]");
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) Bad(field, "components must be numbers");
        const double v = value[i].get<double>();
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(v >= 0 && v <= 1)) Bad(field, "components must lie in [0, 1]");
        parts[i] = static_cast<float>(v);
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::optional<FontAsset> ReadFont(const nlohmann::json& value, const std::string& field) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_object() || !value.contains("path") || !value["path"].is_string())
        Bad(field, "expected {\"name\": ..., \"path\": ...}");
    FontAsset font;
    font.Path = CentreResources::ResolveFontPath(value["path"].get<std::string>()).string();
    font.Name = value.value("name", font.Path);
    return font;
}

}  // namespace

std::shared_ptr<VokCenterTheme> VokCenterTheme::FromJsonText(const std::string& text) {
    // The last argument turns parse exceptions off, so broken syntax comes back as a discarded
    // value and is reported as std::invalid_argument like the field errors.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("the theme is not a JSON object");
    auto theme = std::make_shared<VokCenterTheme>();
    // A key that is absent leaves its member untouched, which is how the defaults survive.
    for (const auto& field : ThemeFields::kColours)
        if (auto it = json.find(field.key); it != json.end()) (*theme).*field.member = ReadColour(*it, field.key);
    for (const auto& field : ThemeFields::kSizes)
        if (auto it = json.find(field.key); it != json.end()) {
            // The range is tested on the 64-bit value, before narrowing: 4294967297 would
            // otherwise shrink to 1 and pass. A number written as 23.0 is refused too, since JSON
            // stores it as floating point.
            if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 512)
                Bad(field.key, "expected a whole number from 1 to 512");
            (*theme).*field.member = it->get<std::int32_t>();
        }
    if (auto it = json.find("titleFont"); it != json.end()) theme->_titleFont = ReadFont(*it, "titleFont");
    if (auto it = json.find("bodyFont"); it != json.end()) theme->_bodyFont = ReadFont(*it, "bodyFont");
    return theme;
}

}  // namespace VokCenterTool
