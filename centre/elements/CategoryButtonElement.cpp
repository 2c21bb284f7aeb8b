/*
 * Themes the button through the shared ButtonElement step, using the theme's category colours and
 * the ordinary button font size.
 */
#include "centre/elements/CategoryButtonElement.h"

#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void CategoryButtonElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->ButtonFontSize(), theme->CategoryForegroundColor(), theme->CategoryBackgroundColor(), true);
}

}  // namespace VokCenterTool
