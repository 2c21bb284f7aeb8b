/*
 * Expands and collapses one article, creating its body element on first need. A click flips
 * IsActive, reports the change, then brings the body's visibility and the icon in line with it.
 * The body is a separate sibling object, so its pointer is paired with an alive token that is
 * checked before each reuse.
 */
#include "centre/helpcentre/ArticleToggleElement.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/elements/TextElement.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace VokCenterTool {

void ArticleToggleElement::OnStarted() {
    UpdateActionIconSprite();
    OnClick().AddListener([this] { ToggleBody(); });
}

TextElement* ArticleToggleElement::GetArticleBodyTextElement() {
    // The body can be destroyed independently of this toggle; an expired token means the pointer
    // must not be used, and a new body is made.
    if (_articleBodyText && !bodyAlive_.expired()) return _articleBodyText;
    _articleBodyText = nullptr;
    if (!_factory) {
        HelpCenterWrapper* help = VokCenter::HelpCenter();
        _factory.emplace(help ? &help->ElementSource() : nullptr);
    }
    Engine::GameObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    // Directly behind the toggle: at sibling index 3, the body goes to 4.
    TextElement* body = _factory->AddElement<TextElement>(*parent, transform().GetSiblingIndex() + 1);
    if (!body) return nullptr;
    // Starts collapsed; ShowBody makes it visible when needed.
    body->gameObject().SetActive(false);
    _articleBodyText = body;
    bodyAlive_ = body->AliveToken();
    return body;
}

void ArticleToggleElement::SetBodyText(std::string_view text) {
    if (TextElement* body = GetArticleBodyTextElement()) body->SetText(text);
}

void ArticleToggleElement::ShowBody(bool shown) {
    if (TextElement* body = GetArticleBodyTextElement()) body->gameObject().SetActive(shown);
}

void ArticleToggleElement::ToggleBody(bool forceActive) {
    // Forcing opens the body and never closes it, and the event below is sent even if it was
    // already open.
    IsActive = forceActive ? true : !IsActive;
    // Sent before ShowBody, so listeners see the new IsActive while the body still has its old
    // visibility.
    VokCenter::TriggerEvent(VokCenterEventArgs(
        "Article_" + Text(), IsActive ? VokCenterEventType::ToggleOn : VokCenterEventType::ToggleOff));
    ShowBody(IsActive);
    UpdateActionIconSprite();
}

// Collapses without raising a toggle event, unlike ToggleBody.
void ArticleToggleElement::HideBody() {
    IsActive = false;
    ShowBody(false);
    UpdateActionIconSprite();
}

void ArticleToggleElement::UpdateActionIconSprite() {
    if (_actionIcon) _actionIcon->sprite = IsActive ? _activeIconSprite : _inactiveIconSprite;
}

void ArticleToggleElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->ButtonFontSize(), theme->ArticleForegroundColor(), theme->ArticleBackgroundColor(), true);
}

void ArticleToggleElement::OnDestroy() {
    if (_factory) _factory->Dispose();
    _articleBodyText = nullptr;
}

}  // namespace VokCenterTool
