/*
 * Holds one current language, the key-to-text map loaded for it and the labels that show its
 * texts, and keeps the three in step. Changing the language reloads the map, then refreshes the
 * labels, then tells the listeners, so a listener already sees the refreshed labels. Text lookups
 * first make sure a language is set, which on the first call runs that whole change for the
 * device's language. Labels add themselves from LocalisedString::Start and are held by plain
 * pointer, so each must leave the list before it dies.
 */
#include "centre/localisation/Localisation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "centre/core/VokLogger.h"
#include "centre/localisation/CultureName.h"
#include "centre/localisation/LocalisedString.h"
#include "centre/localisation/StringTable.h"
#include "centre/localisation/TextCase.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace VokCenterTool {
namespace {

struct State {
    std::vector<LocalisedString*> localisedStrings;  // registration order
    StringTable::Map lookUp;
    // Kept apart from language because EN_US is also the initial value: SetLanguage(EN_US) must
    // still load a table when nothing was set.
    bool hasLanguageSet = false;
    Language language = Language::EN_US;
};

// Never destroyed, so labels that outlive static destruction can still leave the list safely.
State& S() {
    static State* state = new State;
    return *state;
}

// GetString returns a reference, so its empty result needs a string that outlives the call.
const std::string kEmpty;

void LogWarning(const std::string& message) {
    VokLogger::LogWarning(message, "Localisation");
}

}  // namespace

Language Localisation::GetCurrentLanguage() {
    SetSystemLanguageIfNone();
    return S().language;
}

void Localisation::SetLanguage(Language language) {
    State& s = S();
    if (s.hasLanguageSet && s.language == language) return;
    // Set before the refresh below: GetString and the labels' SetText both reach
    // SetSystemLanguageIfNone, which would otherwise start SetLanguage again without end.
    s.hasLanguageSet = true;
    s.language = language;
    LoadXml();
    UpdateUI();
    OnLocalisationChanged.Invoke(language);
}

const std::string& Localisation::GetString(const std::string& key) {
    SetSystemLanguageIfNone();
    if (key.empty()) return kEmpty;
    const StringTable::Map& lookUp = S().lookUp;
    const auto it = lookUp.find(key);
    return it != lookUp.end() ? it->second : key;
}

std::string Localisation::GetUpperCaseString(const std::string& key) {
    // GetString comes first because it may set the language that the next line reads.
    const std::string& text = GetString(key);
    return TextCase::ToUpper(text, S().language);
}

bool Localisation::ContainsKey(const std::string& key) {
    if (key.empty()) return false;
    SetSystemLanguageIfNone();
    return S().lookUp.contains(key);
}

std::string Localisation::GetCurrentCultureName() {
    return CultureName::GetCultureName(GetCurrentLanguage());
}

Language Localisation::ToLanguage(const std::string& culture) {
    return CultureName::GetLanguage(culture);
}

Language Localisation::LanguageFromSystemName(std::string_view systemLanguage) {
    static constexpr std::array<std::pair<std::string_view, Language>, 14> kLanguages = {{
        {"Danish", Language::DA},
        {"Dutch", Language::NL},
        {"Finnish", Language::FI},
        {"French", Language::FR},
        {"German", Language::DE},
        {"Greek", Language::EL},
        {"Italian", Language::IT},
        {"Norwegian", Language::NO},
        {"Polish", Language::PL},
        {"Portuguese", Language::PT_BR},
        {"Russian", Language::RU},
        {"Spanish", Language::ES},
        {"Swedish", Language::SV},
        {"Turkish", Language::TR},
    }};
    for (const auto& [name, language] : kLanguages)
        if (name == systemLanguage) return language;
    // Names are compared exactly, so "English", "german" and an empty name all end here.
    return Language::EN_US;
}

Language Localisation::GetLanguageFromSystem() {
    return LanguageFromSystemName(Engine::Services::device().systemLanguage);
}

void Localisation::SetSystemLanguageIfNone() {
    if (!S().hasLanguageSet) SetLanguage(GetLanguageFromSystem());
}

void Localisation::RegisterForUpdates(LocalisedString* localisedString) {
    if (localisedString) S().localisedStrings.push_back(localisedString);
}

void Localisation::Unregister(const LocalisedString* localisedString) {
    std::erase(S().localisedStrings, localisedString);
}

std::string Localisation::GetTablePath(const std::string& cultureName) {
    std::string path(DefaultLocalisationFolder);
    path += '/';
    path += cultureName;
    return path;
}

void Localisation::LoadXml() {
    const std::string path = GetTablePath(CultureName::GetCultureName(S().language));
    const std::string* text = Engine::Services::resources().GetText(path);
    if (!text || text->empty()) return;  // keep the texts we have: keys on screen are worse
    std::string error;
    // A failed parse leaves the map as it was, so the language can have changed while the former
    // texts stay.
    if (!StringTable::Parse(*text, S().lookUp, &error))
        LogWarning("cannot read the string table " + path + ": " + error);
}

void Localisation::UpdateUI() {
    // By index: a label's update may register another one.
    auto& labels = S().localisedStrings;
    // size() is read anew each round, so a label added during the loop is refreshed in the same
    // pass.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        LocalisedString* label = labels[i];
        const std::string& text = GetString(label->Key);
        label->SetText(text.empty() ? label->Key : text);
    }
}

void Localisation::Dispose() {
    State& s = S();
    OnLocalisationChanged.RemoveAllListeners();
    s.localisedStrings.clear();
    s.lookUp.clear();
    // With this off, the next lookup runs SetLanguage in full even when the device's language
    // equals the stored one.
    s.hasLanguageSet = false;
}

std::vector<std::string> Localisation::GetKeys() {
    std::vector<std::string> keys;
    keys.reserve(S().lookUp.size());
    for (const auto& entry : S().lookUp) keys.push_back(entry.first);
    // The map has no fixed order, so the sort is what makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Localisation::HasLanguageSet() {
    return S().hasLanguageSet;
}

}  // namespace VokCenterTool
