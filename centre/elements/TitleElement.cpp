/*
 * Gives the label inherited from TextElement the title font, size and colours in place of the body
 * ones.
 */
#include "centre/elements/TitleElement.h"

#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void TitleElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleText(_textField, theme->TitleFont(), theme->TitleFontSize(), theme->TitleForegroundColor());
    StyleBackground(theme->TitleBackgroundColor());
    MarkThemed();
}

}  // namespace VokCenterTool
