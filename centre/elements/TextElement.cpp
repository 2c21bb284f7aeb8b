/*
 * Shows body text through a label that may be absent: reading then gives an empty string and
 * setting does nothing. Subclasses reuse the label and override the looks.
 */
#include "centre/elements/TextElement.h"

#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

std::string TextElement::Text() const {
    return _textField ? _textField->text() : std::string();
}

void TextElement::SetText(std::string_view text) {
    if (_textField) _textField->SetText(text);
}

void TextElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleText(_textField, theme->BodyFont(), theme->BodyFontSize(), theme->TextForegroundColor());
    StyleBackground(theme->TextBackgroundColor());
    MarkThemed();
}

}  // namespace VokCenterTool
