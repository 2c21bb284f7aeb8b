/*
 * Draws the button in the theme's error colours at title size without colouring its icons; without
 * a theme nothing changes.
 */
#include "centre/elements/DestructiveButton.h"

#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void DestructiveButton::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->TitleFontSize(), theme->PreloaderErrorForegroundColor(),
                     theme->PreloaderErrorBackgroundColor(), false);
}

}  // namespace VokCenterTool
