// From the process locale to the centre's language.
#include <gtest/gtest.h>

#include "centre/localisation/Localisation.h"
#include "platform/engine/services/Device.h"

namespace VokCenterTool::Tests {
namespace {

TEST(SystemLanguage, EverySystemLanguageWithATableMapsToIt) {
    // Names match exactly, capitals included: "German" gives DE but "german" falls back to EN_US.
    // So do the empty name and languages without a table, such as Chinese.
    const std::vector<std::pair<std::string, Language>> cases = {
        {"Danish", Language::DA},        {"Dutch", Language::NL},       {"Finnish", Language::FI},
        {"French", Language::FR},        {"German", Language::DE},      {"Greek", Language::EL},
        {"Italian", Language::IT},       {"Norwegian", Language::NO},   {"Polish", Language::PL},
        {"Portuguese", Language::PT_BR}, {"Russian", Language::RU},     {"Spanish", Language::ES},
        {"Swedish", Language::SV},       {"Turkish", Language::TR},     {"English", Language::EN_US},
        {"Chinese", Language::EN_US},    {"Japanese", Language::EN_US}, {"", Language::EN_US},
        {"german", Language::EN_US},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(Localisation::LanguageFromSystemName(name), language) << name;
}

// LANGUAGE, LC_ALL, LC_MESSAGES, LANG as gettext reads them.
TEST(SystemLanguage, TheDesktopTakesItFromTheLocaleVariables) {
    // nullptr stands for a variable that is unset and "" for one that is set but empty. The values
    // are passed as arguments, so the test does not touch its own environment.
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // The locale is settled first, from LC_ALL, LC_MESSAGES and LANG in that order, and LANGUAGE
    // counts only if that is not the C locale. "xx:nb_NO:de" under en_US skips xx and stops at
    // nb_NO, so Norwegian wins over German. Territory, codeset and modifier do not alter the
    // language: "el_GR@euro" is read as el, and nb and nn both give Norwegian.
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::DE},
        {"", "", "", "pt_BR.UTF-8", Language::PT_BR},                          // empty counts as unset
        {nullptr, "fr_FR.UTF-8", "sv_SE.UTF-8", "de_DE.UTF-8", Language::FR},  // LC_ALL first
        {nullptr, nullptr, "sv_SE.UTF-8", "de_DE.UTF-8", Language::SV},        // then LC_MESSAGES
        {"tr:de", nullptr, nullptr, "en_US.UTF-8", Language::TR},              // LANGUAGE before all
        {"xx:nb_NO:de", nullptr, nullptr, "en_US.UTF-8", Language::NO},        // its first known entry
        {"xx:yy", nullptr, nullptr, "it_IT.UTF-8", Language::IT},              // none known: the locale
        {"el", "C", nullptr, "de_DE.UTF-8", Language::EN_US},                  // the C locale ignores LANGUAGE
        {"el", nullptr, nullptr, nullptr, Language::EN_US},                    // no locale is the C locale
        {"fi", nullptr, nullptr, "C.UTF-8", Language::EN_US},
        {nullptr, "POSIX", nullptr, "ru_RU.UTF-8", Language::EN_US},
        {nullptr, nullptr, nullptr, "nn_NO.UTF-8", Language::NO},
        {nullptr, nullptr, nullptr, "el_GR@euro", Language::EL},
        {nullptr, nullptr, nullptr, "da", Language::DA},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::EN_US},  // a language without a table
        {nullptr, nullptr, nullptr, "pt_PT.UTF-8", Language::PT_BR},  // Portuguese has one table
    };
    for (const Case& c : cases) {
        // Two steps are checked as one: the variables give a system language name, and the name
        // gives the language. EN_US can come from either step, so a failure message ends with the
        // name between them.
        const std::string name = Engine::Device::LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang);
        // Streaming a null char pointer is undefined behaviour, so an unset variable is written as
        // "-".
        EXPECT_EQ(Localisation::LanguageFromSystemName(name), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-") << " -> " << name;
    }
}

}  // namespace
}  // namespace VokCenterTool::Tests
