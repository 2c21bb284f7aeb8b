/*
 * Styles a plain button with the theme's title font size and generic element foreground; without a
 * theme nothing changes.
 */
#include "centre/elements/GenericButton.h"

#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void GenericButton::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->TitleFontSize(), theme->GenericElementForegroundColor(),
                     theme->GenericButtonBackgroundColor(), false);
}

}  // namespace VokCenterTool
