/*
 * Holds one complete look as plain values, with an in-class default for each colour and size, so a
 * default-constructed theme can be used at once. FromJsonText builds a shared instance and
 * overrides just the fields its text names, writing the private colours and sizes through the
 * befriended ThemeFields tables. Colours and sizes have getters but no setters, while the two
 * fonts can also be replaced later.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "centre/settings/FontAsset.h"
#include "platform/engine/math/Color.h"

namespace VokCenterTool {

// Colours, font sizes and fonts of every centre element. A theme file names the fields without
// the leading underscore ("titleFontSize", colours as [r, g, b] or [r, g, b, a]); fields it
// leaves out keep these defaults.
class VokCenterTheme {
public:
    static constexpr const char* ThemeFolder = "Themes";
    static constexpr const char* ThemeAssetName = "VokCenterTheme";
    static constexpr const char* ThemeAssetExtension = ".asset";

    // Throws std::invalid_argument naming the field at fault.
    static std::shared_ptr<VokCenterTheme> FromJsonText(const std::string& text);

    // The colour getters hand out references into this object, so a caller that may outlive the
    // theme has to take a copy.
    const Engine::Color& GenericElementBackgroundColor() const { return _genericElementBackgroundColor; }
    const Engine::Color& GenericElementForegroundColor() const { return _genericElementForegroundColor; }
    const Engine::Color& GenericButtonBackgroundColor() const { return _genericButtonBackgroundColor; }
    const Engine::Color& GenericButtonForegroundColor() const { return _genericButtonForegroundColor; }
    const Engine::Color& CategoryBackgroundColor() const { return _categoryBackgroundColor; }
    const Engine::Color& CategoryForegroundColor() const { return _categoryForegroundColor; }
    const Engine::Color& ArticleBackgroundColor() const { return _articleBackgroundColor; }
    const Engine::Color& ArticleForegroundColor() const { return _articleForegroundColor; }
    const Engine::Color& TitleBackgroundColor() const { return _titleBackgroundColor; }
    const Engine::Color& TitleForegroundColor() const { return _titleForegroundColor; }
    const Engine::Color& TextBackgroundColor() const { return _textBackgroundColor; }
    const Engine::Color& TextForegroundColor() const { return _textForegroundColor; }
    const Engine::Color& LogoBackgroundColor() const { return _logoBackgroundColor; }
    const Engine::Color& LogoForegroundColor() const { return _logoForegroundColor; }
    const Engine::Color& NavbarForegroundColor() const { return _navbarForegroundColor; }
    const Engine::Color& NavbarBackgroundColor() const { return _navbarBackgroundColor; }
    const Engine::Color& PreloaderLoadingBackgroundColor() const { return _preloaderLoadingBackgroundColor; }
    const Engine::Color& PreloaderLoadingForegroundColor() const { return _preloaderLoadingForegroundColor; }
    const Engine::Color& PreloaderErrorBackgroundColor() const { return _preloaderErrorBackgroundColor; }
    const Engine::Color& PreloaderErrorForegroundColor() const { return _preloaderErrorForegroundColor; }
    const Engine::Color& OverlayBackgroundColor() const { return _overlayBackgroundColor; }

    // Sizes read from a theme file lie between 1 and 512, and the defaults fall in the same range.
    std::int32_t TitleFontSize() const { return _titleFontSize; }
    std::int32_t BodyFontSize() const { return _bodyFontSize; }
    std::int32_t ButtonFontSize() const { return _buttonFontSize; }

    // Empty means that no font was chosen: the state of a new theme, and also what a JSON null
    // produces. Test it before reading the font inside.
    const std::optional<FontAsset>& TitleFont() const { return _titleFont; }
    // Replaces the whole font, and std::nullopt clears it. No check of the path is made here,
    // unlike in ReadFont. References taken earlier to the font inside the optional must not be
    // used after it is cleared.
    void SetTitleFont(std::optional<FontAsset> font) { _titleFont = std::move(font); }
    const std::optional<FontAsset>& BodyFont() const { return _bodyFont; }
    void SetBodyFont(std::optional<FontAsset> font) { _bodyFont = std::move(font); }

private:
    // The tables in ThemeFields form pointers to private members, which needs friendship. This
    // line also serves as the first declaration of the struct, whose body stays in the .cpp.
    friend struct ThemeFields;

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    Engine::Color _genericElementBackgroundColor{0.85f, 0.85f, 0.85f, 1};
    // Components run red, green, blue, alpha from 0 to 1, the order ReadColour returns; 0.19 is
    // about 48 on a scale of 255.
    Engine::Color _genericElementForegroundColor{0.19f, 0.19f, 0.19f, 1};
    Engine::Color _genericButtonBackgroundColor{1, 1, 1, 1};
    Engine::Color _genericButtonForegroundColor{0.19f, 0.19f, 0.19f, 1};
    // Roughly 15, 46, 51 out of 255, a dark teal under the pale category text.
    Engine::Color _categoryBackgroundColor{0.06f, 0.18f, 0.2f, 1};
    Engine::Color _categoryForegroundColor{0.84f, 0.89f, 0.91f, 1};
    Engine::Color _articleBackgroundColor{0.31f, 0.2f, 0.35f, 1};
    Engine::Color _articleForegroundColor{0.86f, 0.83f, 0.88f, 1};
    Engine::Color _titleBackgroundColor{0.3f, 0.3f, 0.3f, 1};
    Engine::Color _titleForegroundColor{1, 1, 1, 1};
    Engine::Color _textBackgroundColor{0.85f, 0.85f, 0.85f, 1};
    Engine::Color _textForegroundColor{0.3f, 0.3f, 0.3f, 1};
    Engine::Color _logoBackgroundColor{0.49f, 0.49f, 0.49f, 1};
    Engine::Color _logoForegroundColor{1, 1, 1, 1};
    Engine::Color _navbarForegroundColor{1, 1, 1, 1};
    Engine::Color _navbarBackgroundColor{0.19f, 0.19f, 0.19f, 1};
    Engine::Color _preloaderLoadingBackgroundColor{0.2f, 0.2f, 0.2f, 1};
    Engine::Color _preloaderLoadingForegroundColor{0.55f, 0.55f, 0.55f, 1};
    // Red leads here, 0.82 against 0.2, so the error state stands apart from the grey loading
    // state.
    Engine::Color _preloaderErrorBackgroundColor{0.82f, 0.2f, 0.2f, 1};
    Engine::Color _preloaderErrorForegroundColor{1, 0.55f, 0.55f, 1};
    // Opaque by default. A theme file that wants a see-through overlay must give four components,
    // because three leave alpha at 1.
    Engine::Color _overlayBackgroundColor{0.85f, 0.85f, 0.85f, 1};

    // A further size needs a row in ThemeFields::kSizes before a theme file can set it.
    std::int32_t _titleFontSize = 23;
    std::int32_t _bodyFontSize = 20;
    std::int32_t _buttonFontSize = 23;
    std::optional<FontAsset> _titleFont;
    std::optional<FontAsset> _bodyFont;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace VokCenterTool
