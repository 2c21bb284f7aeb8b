// The fifteen shipped tables: complete, translated, and consistent with themselves.
#include <algorithm>
#include <map>
#include <set>

#include "centre/localisation/CultureName.h"
#include "tests/centre/localisation/LocalisationFixture.h"

namespace VokCenterTool::Tests {
namespace {

using Table = std::map<std::string, std::string>;

// Dispose has to come first. SetLanguage does nothing for the language already set, and an
// unusable table leaves the previous texts in place, so without it a missing table could pass for
// the one loaded before. After Dispose it gives an empty Table.
Table Load(Language language) {
    Localisation::Dispose();
    Localisation::SetLanguage(language);
    Table table;
    for (const std::string& key : Localisation::GetKeys()) table[key] = Localisation::GetString(key);
    return table;
}

std::vector<Language> AllLanguages() {
    std::vector<Language> all;
    // The cast relies on the enumerators running without gaps from 0 to kLanguageCount - 1.
    for (int i = 0; i < kLanguageCount; ++i) all.push_back(static_cast<Language>(i));
    return all;
}

// The ASCII words of a text, lower-cased; any other byte separates words.
std::set<std::string> AsciiWords(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise not be stored: "OK, va" gives
    // {"ok", "va"}.
    for (char c : text + " ") {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // Setting bit 0x20 lower-cases an ASCII letter: 'A' is 0x41 and becomes 0x61, while a
            // lower-case letter already has the bit.
            word += static_cast<char>(c | 0x20);
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

// Looks for ASCII letters only; "é" does not count. Bytes of a multi-byte UTF-8 character are 0x80
// or above, so none is mistaken for a letter.
bool HasLatinLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Greek letters are U+0370..U+03FF (lead bytes CE, CF), Cyrillic U+0400..U+04FF (D0..D3).
bool HasLeadByte(const std::string& s, unsigned char from, unsigned char to) {
    return std::any_of(s.begin(), s.end(), [&](char c) {
        // char may be signed, and 0xCE would then be negative and fall outside the range.
        // Continuation bytes are 80..BF, so they cannot be taken for the lead bytes asked for.
        const auto b = static_cast<unsigned char>(c);
        return b >= from && b <= to;
    });
}

TEST_F(LocalisationTest, EveryTableHasExactlyTheCentresKeysWithText) {
    std::vector<std::string> expected = kCentreKeys;
    // Table is a std::map and yields its keys sorted, so the expected list has to be sorted in the
    // same way.
    std::sort(expected.begin(), expected.end());
    for (Language language : AllLanguages()) {
        const std::string culture = CultureName::GetCultureName(language);
        SCOPED_TRACE(culture);
        const Table table = Load(language);
        std::vector<std::string> keys;
        for (const auto& [key, text] : table) {
            keys.push_back(key);
            EXPECT_FALSE(text.empty()) << key;
            // A backslash or angle bracket left after loading means an escape that was not decoded
            // or markup that was kept as text.
            EXPECT_EQ(text.find_first_of("\\<>"), std::string::npos) << key << ": " << text;
        }
        // Comparing whole lists catches a missing key and a surplus one alike.
        EXPECT_EQ(keys, expected);
    }
}

// Placeholders ({0}), line breaks ({BR}) and markup are the code's, not the translator's: every
// table has those of the English text, and only the ready status takes one, the password.
TEST_F(LocalisationTest, EveryTableHasTheEnglishPlaceholdersOnly) {
    // Each "{...}" of the text, and a lone brace as itself.
    const auto placeholders = [](const std::string& text) {
        std::multiset<std::string> found;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '{' && text[at] != '}') continue;
            const std::size_t end = text[at] == '{' ? text.find('}', at) : std::string::npos;
            found.insert(end == std::string::npos ? text.substr(at, 1) : text.substr(at, end - at + 1));
            if (end != std::string::npos) at = end;
        }
        return found;
    };
    const Table english = Load(Language::EN_US);
    for (const auto& [key, text] : english)
        EXPECT_EQ(placeholders(text).size(), key == "data_ready_description_status" ? 1u : 0u) << key << ": " << text;
    EXPECT_EQ(placeholders(english.at("data_ready_description_status")), std::multiset<std::string>{"{0}"});
    for (Language language : AllLanguages()) {
        SCOPED_TRACE(CultureName::GetCultureName(language));
        for (const auto& [key, text] : Load(language))
            EXPECT_EQ(placeholders(text), placeholders(english.at(key))) << key << ": " << text;
    }
}

// "loading" is shown as "{loading}: {name}": it must not end in an ellipsis or a colon.
TEST_F(LocalisationTest, TheLoadingTextTakesANameAfterIt) {
    for (Language language : AllLanguages()) {
        const std::string text = Load(language).at("loading");
        EXPECT_FALSE(text.ends_with("\u2026") || text.ends_with("...") || text.ends_with(":") || text.ends_with(" "))
            << CultureName::GetCultureName(language) << ": " << text;
    }
}

TEST_F(LocalisationTest, NoEnglishIsLeftInTheOtherTables) {
    // The English texts are copied before the loop, because each Load disposes of what the one
    // before it loaded.
    const Table english = Load(Language::EN_US);
    // Whole words that belong to no other table's language.
    const std::set<std::string> englishWords = {"the",  "your",   "please", "request", "our",
                                                "with", "cannot", "been",   "this",    "email"};
    for (Language language : AllLanguages()) {
        if (language == Language::EN_US) continue;
        SCOPED_TRACE(CultureName::GetCultureName(language));
        for (const auto& [key, text] : Load(language)) {
            // The "ok" label may be the same word in several languages, so equality with English
            // says nothing there.
            if (key != "ok") {
                EXPECT_NE(text, english.at(key)) << key << " is still in English";
            }
            // Whole words are compared, not parts of them. "E-Mail" splits into "e" and "mail" and
            // passes, while "Email" becomes "email" and fails.
            for (const std::string& word : AsciiWords(text))
                EXPECT_FALSE(englishWords.contains(word)) << key << ": " << text;
            if (language == Language::EL) {
                // For Greek and Russian the "ok" label is held to the script as well: no Latin
                // letter in it and at least one letter of its own alphabet.
                EXPECT_FALSE(HasLatinLetter(text)) << key << ": " << text;
                EXPECT_TRUE(HasLeadByte(text, 0xCE, 0xCF)) << key << ": " << text;
            }
            if (language == Language::RU) {
                EXPECT_FALSE(HasLatinLetter(text)) << key << ": " << text;
                EXPECT_TRUE(HasLeadByte(text, 0xD0, 0xD3)) << key << ": " << text;
            }
        }
    }
}

// The status line and the terms text name the button the player presses; they must name it as
// the button itself is labelled in that language.
TEST_F(LocalisationTest, TextsThatNameTheOkButtonUseItsLabel) {
    for (Language language : AllLanguages()) {
        SCOPED_TRACE(CultureName::GetCultureName(language));
        const Table table = Load(language);
        // The search is exact, capitals included: a label "OK" is not found in a text that says
        // "Ok".
        EXPECT_NE(table.at("press_ok").find(table.at("ok")), std::string::npos) << table.at("press_ok");
        EXPECT_NE(table.at("terms_description").find(table.at("ok")), std::string::npos)
            << table.at("terms_description");
    }
}

}  // namespace
}  // namespace VokCenterTool::Tests
