/*
 * Supplies the start-up sequence and the null-tolerant styling helpers that themed elements share.
 * Derived classes implement ApplyTheme with these helpers and record success themselves through
 * MarkThemed.
 */
#include "centre/elements/BaseElement.h"

#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

std::shared_ptr<VokCenterTheme> BaseElement::Theme() {
    return VokCenterSettings::Theme();
}

Engine::Color BaseElement::BackgroundColor() const {
    return _background ? _background->color : Engine::Color::Clear();
}

void BaseElement::SetBackgroundColor(const Engine::Color& color) {
    if (_background) _background->color = color;
}

// An element themed here is themed again by Start, so ApplyTheme must bear repeated calls.
void BaseElement::Init() {
    if (_autoApplyTheme) ApplyTheme();
}

void BaseElement::Start() {
    // Runs before theming so that whatever a derived class sets up here is in place when
    // ApplyTheme styles it.
    OnStarted();
    if (_autoApplyTheme) ApplyTheme();
}

void BaseElement::StyleText(Engine::Text* text, const std::optional<FontAsset>& font, int size,
                            const Engine::Color& color) {
    if (!text) return;
    // Without a font the text keeps its current one but still takes the size and colour.
    if (font) text->font = font->Name;
    text->fontSize = size;
    text->color = color;
}

void BaseElement::StyleIcon(Engine::Image* icon, const Engine::Color& color) {
    if (icon) icon->color = color;
}

void BaseElement::StyleBackground(const Engine::Color& color) {
    SetBackgroundColor(color);
}

}  // namespace VokCenterTool
