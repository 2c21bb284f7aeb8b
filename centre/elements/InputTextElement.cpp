/*
 * Wraps the engine's input field so that a missing field, or one lacking its text component, is
 * tolerated: reads give an empty string and writes do nothing.
 */
#include "centre/elements/InputTextElement.h"

#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

std::string InputTextElement::Text() const {
    return _inputField ? _inputField->text() : std::string();
}

void InputTextElement::SetText(std::string_view text) {
    if (_inputField) _inputField->SetText(text);
}

// Moves the typed text only; the hint keeps its own alignment.
void InputTextElement::SetAlignment(Engine::TextAnchor alignment) {
    if (_inputField && _inputField->textComponent) _inputField->textComponent->alignment = alignment;
}

void InputTextElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleText(_inputField ? _inputField->textComponent : nullptr, theme->BodyFont(), theme->BodyFontSize(),
              theme->TextForegroundColor());
    // The hint takes the text's font and size, and keeps its own softer colour.
    if (auto* hint = _inputField ? dynamic_cast<Engine::Text*>(_inputField->placeholder) : nullptr)
        StyleText(hint, theme->BodyFont(), theme->BodyFontSize(), hint->color);
    StyleBackground(theme->TextBackgroundColor());
    // Reached only when a theme was found, so an element without one is not marked as themed.
    MarkThemed();
}

}  // namespace VokCenterTool
