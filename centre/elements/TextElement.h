#pragma once
#include <string>
#include <string_view>

#include "centre/elements/BaseElement.h"

namespace VokCenterTool {

// A block of body text.
class TextElement : public BaseElement {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    Engine::Text* _textField = nullptr;

    virtual std::string Text() const;
    virtual void SetText(std::string_view text);
    Engine::Text* TextField() const { return _textField; }

    void ApplyTheme() override;
};

}  // namespace VokCenterTool
