#pragma once
#include "centre/elements/TitleElement.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Event.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace VokCenterTool {

// A titled button with an optional leading icon and action icon.
class ButtonElement : public TitleElement {
public:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    Engine::Button* _button = nullptr;
    Engine::Image* _buttonIcon = nullptr;
    Engine::Image* _actionIcon = nullptr;
    // NOLINTEND(readability-identifier-naming)

    // The button's click event; an element without a button has a detached one.
    virtual Engine::Event<>& OnClick();
    Engine::Button* Button() const { return _button; }
    Engine::Image* ActionIcon() const { return _actionIcon; }
    Engine::Image* ButtonIcon() const { return _buttonIcon; }

    void ApplyTheme() override;

protected:
    // The shared button theming: title font, the given size and colours, icons when asked.
    void ApplyButtonTheme(int textSize, const Engine::Color& foreground, const Engine::Color& background,
                          bool colourIcons);

private:
    Engine::Event<> detachedClick_;
};

}  // namespace VokCenterTool
