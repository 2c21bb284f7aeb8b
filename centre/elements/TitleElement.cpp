/*
 * Keeps a title's overflow set to ellipsis, both at start-up and on each SetText, before the base
 * class does its part, and styles text and background from the theme.
 */
#include "centre/elements/TitleElement.h"

#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

void TitleElement::SetText(std::string_view text) {
    EndWithEllipsis();
    TextElement::SetText(text);
}

void TitleElement::Start() {
    EndWithEllipsis();
    TextElement::Start();
}

void TitleElement::EndWithEllipsis() {
    if (_textField) _textField->overflow = Engine::Text::Overflow::Ellipsis;
}

void TitleElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleText(_textField, theme->TitleFont(), theme->TitleFontSize(), theme->TitleForegroundColor());
    StyleBackground(theme->TitleBackgroundColor());
    // Reached only with a theme; the early return leaves the mark unset.
    MarkThemed();
}

}  // namespace VokCenterTool
