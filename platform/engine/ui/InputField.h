#pragma once
#include <string>
#include <string_view>

#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/handlers/IDeselectHandler.h"
#include "platform/engine/ui/handlers/ISelectHandler.h"

namespace Engine {

class Graphic;
class Text;

// A text entry (UTF-8). Pressing it selects and focuses it; the host feeds typed text while it
// is focused; leaving it (selecting something else, Submit, disabling) ends the edit.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    enum class LineType { SingleLine, MultiLine };

    Text* textComponent = nullptr;   // mirrors the text
    Graphic* placeholder = nullptr;  // shown while the text is empty
    int characterLimit = 0;          // in code points; 0 = none
    LineType lineType = LineType::SingleLine;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing, from the host, while focused and interactable (the event system hands it the
    // input's typing). Invalid UTF-8 and control characters are dropped, and so are line breaks
    // in a single-line field.
    void InsertText(std::string_view utf8);
    void Backspace();  // removes the last code point
    void Submit() { DeactivateInputField(); }

    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

protected:
    void Start() override { RefreshLabel(); }
    void OnDisable() override;

private:
    void Assign(std::string value, bool notify);
    void RefreshLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
