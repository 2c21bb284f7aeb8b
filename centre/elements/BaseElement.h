#pragma once
#include <memory>
#include <optional>

#include "centre/settings/FontAsset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace Engine {
class Image;
class LayoutElement;
class Text;
}  // namespace Engine

namespace VokCenterTool {

class VokCenterTheme;

// Base of every themed element of the centre. At start it runs OnStarted() and then, unless
// turned off, ApplyTheme(). Without a theme in the settings theming leaves the looks alone.
class BaseElement : public Engine::Component {
public:
    // Scene content, set by the element's template.
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    bool _autoApplyTheme = true;
    Engine::LayoutElement* _layoutElement = nullptr;
    Engine::Image* _background = nullptr;
    // NOLINTEND(readability-identifier-naming)

    static std::shared_ptr<VokCenterTheme> Theme();
    Engine::Color BackgroundColor() const;
    void SetBackgroundColor(const Engine::Color& color);

    // Themes the element now, as its start-up would (for elements not started yet).
    void Init();
    virtual void OnStarted() {}
    virtual void ApplyTheme() = 0;

    // Whether the theme was applied at least once (by Init, start-up or ApplyTheme).
    bool ThemeApplied() const { return themeApplied_; }

    // A token that lives exactly as long as the element: collections hold it weakly, so they
    // can tell an element destroyed behind their back.
    std::weak_ptr<const BaseElement*> AliveToken() const { return alive_; }

protected:
    void Start() override;
    void MarkThemed() { themeApplied_ = true; }

    // Each part is set only when it exists (a label, an icon, a font).
    static void StyleText(Engine::Text* text, const std::optional<FontAsset>& font, int size,
                          const Engine::Color& color);
    static void StyleIcon(Engine::Image* icon, const Engine::Color& color);
    void StyleBackground(const Engine::Color& color);

private:
    std::shared_ptr<const BaseElement*> alive_ = std::make_shared<const BaseElement*>(this);
    bool themeApplied_ = false;
};

}  // namespace VokCenterTool
