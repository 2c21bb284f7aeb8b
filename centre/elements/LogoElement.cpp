/*
 * Tints the logo image and its band from the theme, then marks the element as themed.
 */
#include "centre/elements/LogoElement.h"

#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void LogoElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleIcon(_logoImage, theme->LogoForegroundColor());
    StyleBackground(theme->LogoBackgroundColor());
    MarkThemed();
}

}  // namespace VokCenterTool
