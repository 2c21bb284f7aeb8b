#pragma once
#include <string>
#include <string_view>

#include "centre/elements/BaseElement.h"
#include "platform/engine/ui/TextAnchor.h"

namespace Engine {
class InputField;
}

namespace VokCenterTool {

// A single-line text entry (the e-mail address of a data export).
class InputTextElement : public BaseElement {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the field keeps its documented name
    Engine::InputField* _inputField = nullptr;

    virtual std::string Text() const;
    virtual void SetText(std::string_view text);
    Engine::InputField* InputField() const { return _inputField; }
    void SetAlignment(Engine::TextAnchor alignment);

    void ApplyTheme() override;
};

}  // namespace VokCenterTool
