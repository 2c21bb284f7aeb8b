#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "centre/localisation/Language.h"
#include "centre/localisation/OnLocalisationChangedEvent.h"

namespace VokCenterTool {

class LocalisedString;

// Every text of the centre, looked up by key in the current language. The tables are XML text
// resources of the engine's resource service, one per culture, at
// "VokCenterDefault/Localisation/<culture>". Until a language is set the first lookup takes the
// device's system language. Static state, main thread only.
class Localisation {
public:
    static constexpr std::string_view DefaultLocalisationFolder = "VokCenterDefault/Localisation";
    static constexpr std::string_view LineBreak = "{BR}";
    static constexpr std::string_view NameKey = "name";

    // Constant-initialised, so listeners may be added from any static initialiser.
    static inline constinit OnLocalisationChangedEvent OnLocalisationChanged{};

    // The current language; sets the system language first when none is set.
    static Language GetCurrentLanguage();
    // Loads the language's table and re-localises the registered labels; the same language again
    // does nothing.
    static void SetLanguage(Language language);

    // The text for key in the current language, the key itself when the table has none, or the
    // empty string for an empty key. The reference is to the table's text (valid until the next
    // table loads) or to `key`; copy it to keep it.
    static const std::string& GetString(const std::string& key);
    static std::string GetUpperCaseString(const std::string& key);
    static bool ContainsKey(const std::string& key);

    static std::string GetCurrentCultureName();
    static Language ToLanguage(const std::string& culture);
    // The device's system language (Engine::Device::systemLanguage, an English language name).
    static Language GetLanguageFromSystem();
    // "German" -> DE, "Portuguese" -> PT_BR; any language without a table gives EN_US.
    static Language LanguageFromSystemName(std::string_view systemLanguage);
    static void SetSystemLanguageIfNone();

    static void RegisterForUpdates(LocalisedString* localisedString);

    static void LoadXml();
    static void UpdateUI();

    // Drops every listener, label and text, and marks no language as set; the language value stays.
    static void Dispose();

    // The resource name of a culture's table, e.g. "VokCenterDefault/Localisation/pt-br".
    static std::string GetTablePath(const std::string& cultureName);
    // The keys of the loaded table, sorted.
    static std::vector<std::string> GetKeys();
    static bool HasLanguageSet();

private:
    friend class LocalisedString;
    // A label going away leaves the list, so updates never reach a destroyed one.
    static void Unregister(const LocalisedString* localisedString);
};

}  // namespace VokCenterTool
