/*
 * Gives access to the click event and applies the button colours, with ApplyButtonTheme as the
 * shared step that derived buttons call with their own colours.
 */
#include "centre/elements/ButtonElement.h"

#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/ui/Button.h"

namespace VokCenterTool {

// Listeners added to the detached event are not carried over if _button is set later.
Engine::Event<>& ButtonElement::OnClick() {
    return _button ? _button->onClick : detachedClick_;
}

void ButtonElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->ButtonFontSize(), theme->GenericButtonForegroundColor(),
                     theme->GenericButtonBackgroundColor(), true);
}

void ButtonElement::ApplyButtonTheme(int textSize, const Engine::Color& foreground, const Engine::Color& background,
                                     bool colourIcons) {
    auto theme = Theme();
    // Leaving here skips MarkThemed, so ThemeApplied does not report a theme that was missing.
    if (!theme) return;
    StyleText(_textField, theme->TitleFont(), textSize, foreground);
    if (colourIcons) {
        StyleIcon(_buttonIcon, foreground);
        StyleIcon(_actionIcon, foreground);
    }
    StyleBackground(background);
    MarkThemed();
}

}  // namespace VokCenterTool
