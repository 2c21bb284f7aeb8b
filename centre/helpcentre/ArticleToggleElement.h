#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "centre/elements/ButtonElement.h"
#include "centre/elements/ElementFactory.h"

namespace VokCenterTool {

class TextElement;

// One article of a section: its title on a button that expands or collapses the body, which
// sits right after the toggle.
class ArticleToggleElement : public ButtonElement {
public:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::string _activeIconSprite;
    std::string _inactiveIconSprite;
    // NOLINTEND(readability-identifier-naming)
    bool IsActive = false;
    std::string ArticleId;
    std::string CategoryId;

    TextElement* GetArticleBodyTextElement();
    void SetBodyText(std::string_view text);
    void HideBody();
    void ToggleBody(bool forceActive);
    void ToggleBody() { ToggleBody(false); }
    void UpdateActionIconSprite();

    void OnStarted() override;
    void ApplyTheme() override;

protected:
    void OnDestroy() override;

private:
    void ShowBody(bool shown);

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::optional<ElementFactory> _factory;
    TextElement* _articleBodyText = nullptr;
    // NOLINTEND(readability-identifier-naming)
    std::weak_ptr<const BaseElement*> bodyAlive_;
};

}  // namespace VokCenterTool
