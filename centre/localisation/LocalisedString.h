#pragma once
#include <string>

#include "platform/engine/core/Component.h"

namespace Engine {
class Text;
}

namespace VokCenterTool {

// Sits on a text label and shows the text of Key in the centre's language, again after every
// language change. Greek is never put in capitals: its capitals drop the accents readers expect.
class LocalisedString : public Engine::Component {
public:
    ~LocalisedString() override;

    std::string Key;    // scene
    bool _caps = true;  // show the text in capitals

    void UpdateText();
    // Two-character "\n" sequences become line breaks and every ">" is dropped before the text is
    // shown (in capitals when _caps is set and the language is not Greek). No label: no effect.
    void SetText(const std::string& localized);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Text* _text = nullptr;  // NOLINT(readability-identifier-naming): named like the centre's fields
};

}  // namespace VokCenterTool
