/*
 * Connects one text label to the string lookup: it registers on start, fetches the text for its
 * key, cleans and capitalises it for the label, and is refreshed by Localisation::UpdateUI after a
 * language change.
 */
#include "centre/localisation/LocalisedString.h"

#include "centre/localisation/Localisation.h"
#include "centre/localisation/TextCase.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

LocalisedString::~LocalisedString() {
    // Covers a label destroyed without OnDestroy; after OnDestroy the erase finds nothing.
    Localisation::Unregister(this);
}

void LocalisedString::Start() {
    Localisation::RegisterForUpdates(this);
    _text = GetComponent<Engine::Text>();
    UpdateText();
}

void LocalisedString::OnEnable() {
    UpdateText();
}

void LocalisedString::OnDestroy() {
    Localisation::Unregister(this);
    _text = nullptr;
}

void LocalisedString::UpdateText() {
    SetText(Localisation::GetString(Key));
}

void LocalisedString::SetText(const std::string& localized) {
    if (!_text) return;
    std::string shown;
    shown.reserve(localized.size());
    for (std::size_t i = 0; i < localized.size(); ++i) {
        const char c = localized[i];
        if (c == '\\' && i + 1 < localized.size() && localized[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else if (c != '>') {
            shown += c;
        }
    }
    const Language language = Localisation::GetCurrentLanguage();
    // Capitals come after the loop: any earlier they would turn "\n" into "\N", which the loop
    // does not match.
    if (_caps && language != Language::EL) shown = TextCase::ToUpper(shown, language);
    _text->SetText(shown);
}

}  // namespace VokCenterTool
