// Loading, lookup, language changes and fallbacks of the centre's localisation.
#include <vector>

#include "centre/localisation/CultureName.h"
#include "platform/engine/log/Log.h"
#include "tests/centre/localisation/LocalisationFixture.h"

namespace VokCenterTool::Tests {
namespace {

// The text is pasted in without escaping, so `ok` must itself be valid XML content; a bare & or <
// in it would break the table. Any key other than "ok" is absent from such a table.
std::string TableWithOk(const std::string& ok) {
    return "<strings><string name=\"ok\">" + ok + "</string></strings>";
}

TEST_F(LocalisationTest, TheFirstLookupTakesTheSystemLanguage) {
    // The device language has to be in place before the first lookup, because that lookup is what
    // reads it.
    Engine::Services::device().systemLanguage = "German";
    SetTable("de", TableWithOk("Jawohl"));
    // Asking whether a language is set must not set one, so this check has to stand before the
    // lookup that picks German.
    EXPECT_FALSE(Localisation::HasLanguageSet());
    EXPECT_EQ(Localisation::GetString("ok"), "Jawohl");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Language::DE);
    EXPECT_EQ(Localisation::GetCurrentCultureName(), "de");
}

TEST_F(LocalisationTest, ContainsKeyAndTheCultureNameAlsoSetTheSystemLanguageFirst) {
    Engine::Services::device().systemLanguage = "Turkish";
    EXPECT_FALSE(Localisation::ContainsKey("")) << "an empty key is never there";
    EXPECT_FALSE(Localisation::HasLanguageSet()) << "and asking for it sets nothing";
    // Looking for a real key loads the system language as GetString does, so the Turkish table is
    // in place when the answer is given.
    EXPECT_TRUE(Localisation::ContainsKey("ok"));
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Language::TR);
    EXPECT_FALSE(Localisation::ContainsKey("no_such_key"));

    // Without Dispose the language would still count as set and the new system name would not be
    // read: the culture would stay Turkish.
    Localisation::Dispose();
    Engine::Services::device().systemLanguage = "Polish";
    EXPECT_EQ(Localisation::GetCurrentCultureName(), "pl");
}

TEST_F(LocalisationTest, SettingTheSameLanguageAgainNeitherReloadsNorNotifies) {
    std::vector<Language> changes;
    // The listener holds a reference to the local vector, so no language change may be raised once
    // the body has ended.
    Localisation::OnLocalisationChanged.AddListener([&](Language l) { changes.push_back(l); });
    SetTable("fr", TableWithOk("Premier"));
    Localisation::SetLanguage(Language::FR);
    // The table is replaced while French is loaded. If setting French again read it, "Second"
    // would show already at the next lookup.
    SetTable("fr", TableWithOk("Second"));
    Localisation::SetLanguage(Language::FR);
    EXPECT_EQ(Localisation::GetString("ok"), "Premier");
    EXPECT_EQ(changes, std::vector<Language>{Language::FR});

    // Passing through Italian makes the return to French a real change: the table is read afresh
    // and gives "Second", and listeners hear two more changes, three in all.
    Localisation::SetLanguage(Language::IT);
    Localisation::SetLanguage(Language::FR);
    EXPECT_EQ(Localisation::GetString("ok"), "Second");
    EXPECT_EQ(changes, (std::vector<Language>{Language::FR, Language::IT, Language::FR}));
}

TEST_F(LocalisationTest, EntriesAreTheNamedChildrenOfTheRootAndTheFirstOfAKeyWins) {
    // Only the name attribute and the place directly under the root make an entry: <item> and
    // <other> count as <string> does. <group> has no name, and "nested" lies one level too deep,
    // so neither yields a key.
    SetTable("es", R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE any [<!ENTITY boom "BOOM">]>
<anything>
  <!-- comments and nameless elements are no entries -->
  <string>nameless</string>
  <item id="x" name="ok">First</item>
  <string name="ok">Second</string>
  <other name="mixed">Hello <b>bold</b> &amp; <![CDATA[<raw>]]> world</other>
  <string name="entity">&boom;</string>
  <group><string name="nested">not a child of the root</string></group>
  <string name="empty"></string>
</anything>)");
    Localisation::SetLanguage(Language::ES);
    EXPECT_EQ(Localisation::GetString("ok"), "First");
    // The pieces join in document order: "Hello ", "bold", " ", the decoded "&", " ", the literal
    // "<raw>" from CDATA, " world". The <b> tags vanish, but the CDATA brackets are text and stay.
    EXPECT_EQ(Localisation::GetString("mixed"), "Hello bold & <raw> world") << "inner text of every descendant";
    EXPECT_EQ(Localisation::GetString("entity"), "&boom;") << "declared entities are never expanded";
    EXPECT_FALSE(Localisation::ContainsKey("nested"));
    // An entry without text is still an entry; having no text and having no key are different
    // states.
    EXPECT_TRUE(Localisation::ContainsKey("empty"));
    // Keys come back sorted, not in table order: "ok" stands first in the table and last here. Its
    // duplicate adds no second key.
    EXPECT_EQ(Localisation::GetKeys(), (std::vector<std::string>{"empty", "entity", "mixed", "ok"}));
}

TEST_F(LocalisationTest, LineBreakMarkersAndBackslashEscapesAreDecodedOnLoad) {
    // In a raw literal the backslashes reach the loader as written: `\t` is two characters here,
    // and the loader has to turn them into a tab.
    SetTable("nl", R"(<t>
  <s name="two_lines">Eerste{BR}Tweede</s>
  <s name="escapes">Tab\there\nNieuw \u00e9\x41\\ \"q\"</s>
  <s name="unknown">Blijft \q zo</s>
  <s name="marker_escaped">a\{BR}b</s>
</t>)");
    Localisation::SetLanguage(Language::NL);
    EXPECT_EQ(Localisation::GetString("two_lines"), "Eerste\nTweede");
    EXPECT_EQ(Localisation::GetString("escapes"),
              "Tab\there\nNieuw \xC3\xA9"
              "A\\ \"q\"");
    // An escape the loader does not know keeps its backslash, so the text stays visible instead of
    // losing a character.
    EXPECT_EQ(Localisation::GetString("unknown"), "Blijft \\q zo");
    // The backslash before the marker goes away with it and a single line break is left, unlike
    // the backslash of `\q`, which stays.
    EXPECT_EQ(Localisation::GetString("marker_escaped"), "a\nb");
}

// What a damaged or hostile table may hold: deep nesting, a huge value, bytes that are not UTF-8.
TEST_F(LocalisationTest, HostileTablesLoadWithoutHarm) {
    // A loader that called itself once per level would need 200000 nested calls for this value,
    // enough to exhaust an ordinary stack.
    constexpr int kDepth = 200000;
    std::string deep;
    for (int i = 0; i < kDepth; ++i) deep += "<a>";
    deep += "deep";
    for (int i = 0; i < kDepth; ++i) deep += "</a>";
    // 8 << 20 is 8388608 bytes, or 8 MiB in a single value; the size check below shows that none
    // of it is cut off.
    const std::string huge(8 << 20, 'x');
    SetTable("ru", "<t><s name=\"deep\">" + deep + "</s><s name=\"huge\">" + huge +
                       "</s><s name=\"bytes\">a\xC3(b\xED\xA0\x80"
                       "c\xFF</s></t>");
    Localisation::SetLanguage(Language::RU);
    EXPECT_EQ(Localisation::GetString("deep"), "deep");
    EXPECT_EQ(Localisation::GetString("huge").size(), huge.size());
    // C3 is a lead byte followed by "(", which cannot continue it: one replacement. ED A0 80 would
    // encode a surrogate, which UTF-8 forbids: three, one per byte. FF occurs in no UTF-8 text:
    // one more. The letters and the bracket between them survive.
    EXPECT_EQ(Localisation::GetString("bytes"),
              "a\uFFFD(b\uFFFD\uFFFD\uFFFD"
              "c\uFFFD")
        << "each bad byte is replaced";
}

TEST_F(LocalisationTest, UnknownKeysGiveTheKeyAndAnEmptyKeyGivesNothing) {
    Localisation::SetLanguage(Language::SV);
    EXPECT_EQ(Localisation::GetString("no_such_key"), "no_such_key");
    EXPECT_EQ(Localisation::GetString(""), "");
    // A known key still finds its text, so the key returned above came back for being unknown and
    // not because no table was loaded.
    EXPECT_EQ(Localisation::GetString("cancel"), "Avbryt");
}

// A table that cannot be used must not blank the screen: the previous language's texts stay.
TEST_F(LocalisationTest, AMissingEmptyOrBrokenTableKeepsThePreviousTexts) {
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so the previous one must be put back before that vector
    // goes. It happens ahead of ASSERT_EQ, the first check that can leave the body early.
    auto previous =
        Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { warnings.emplace_back(line); });
    struct Case {
        const char* name;
        std::string xml;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"unclosed element", "<strings><string name=\"ok\">Auf</strings>"},
        {"no root element", "<?xml version=\"1.0\"?>"},
        {"text only", "ok=OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from nothing and loads Danish, so "Annuller" comes from the table read
        // just before the failed one and not from an earlier round.
        Localisation::Dispose();
        Localisation::SetLanguage(Language::DA);
        SetTable("fi", c.xml);
        Localisation::SetLanguage(Language::FI);
        // The language changes even when its table is unusable; only the texts stay behind.
        // Finnish is current here while the lookups answer in Danish.
        EXPECT_EQ(Localisation::GetCurrentLanguage(), Language::FI);
        EXPECT_EQ(Localisation::GetString("cancel"), "Annuller");
    }
    Engine::Log::SetSink(previous);
    // Stops here on a wrong count, so that warnings[0] below exists. It belongs to the "unclosed
    // element" case, since the empty table before it logs nothing.
    ASSERT_EQ(warnings.size(), 3u) << "each broken table is reported, an empty one is simply absent";
    EXPECT_NE(warnings[0].find("VOK Center [Localisation] - cannot read the string table "
                               "VokCenterDefault/Localisation/fi"),
              std::string::npos)
        << warnings[0];

    // With no texts at all, the keys show.
    Engine::Services::resources().Clear();
    // Dispose is needed as well as clearing the resources: the Danish texts would otherwise remain
    // as the previous ones and "cancel" would give "Annuller".
    Localisation::Dispose();
    Localisation::SetLanguage(Language::PL);
    EXPECT_EQ(Localisation::GetString("cancel"), "cancel");
}

TEST_F(LocalisationTest, DisposeDropsListenersAndTextsAndForgetsThatALanguageWasSet) {
    int changes = 0;
    Localisation::OnLocalisationChanged.AddListener([&](Language) { ++changes; });
    Localisation::SetLanguage(Language::IT);
    Localisation::Dispose();
    EXPECT_FALSE(Localisation::HasLanguageSet());
    EXPECT_TRUE(Localisation::GetKeys().empty());

    Localisation::SetLanguage(Language::IT);  // loads again though the value is unchanged
    // The count is still 1: the first SetLanguage raised it, Dispose removed the listener, and the
    // second SetLanguage had nobody to tell.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localisation::GetString("cancel"), "Annulla");
}

TEST_F(LocalisationTest, CultureNamesMatchByTheirStartInEnumerationOrder) {
    // A culture matches when a table's name starts with it, in any letter case. "n" gives
    // Norwegian although "nl" starts with it too, because Norwegian is enumerated earlier. "ru-RU"
    // is longer than "ru", so it starts no name and falls back to EN_US, as "pt-PT" does.
    const std::vector<std::pair<std::string, Language>> cases = {
        {"PT", Language::PT_BR}, {"pt-BR", Language::PT_BR}, {"en", Language::EN_US},    {"n", Language::NO},
        {"d", Language::DE},     {"EL", Language::EL},       {"pt-PT", Language::EN_US}, {"en-GB", Language::EN_US},
        {"", Language::EN_US},   {"xx", Language::EN_US},    {"ru-RU", Language::EN_US},
    };
    for (const auto& [culture, language] : cases) {
        // Both entry points must give the same answer, so each row is run through the two of them.
        EXPECT_EQ(Localisation::ToLanguage(culture), language) << culture;
        EXPECT_EQ(CultureName::GetLanguage(culture), language) << culture;
    }
}

TEST_F(LocalisationTest, UpperCaseFollowsTheCurrentLanguage) {
    Localisation::SetLanguage(Language::TR);
    // Turkish keeps the dot when i is raised, so "İptal" becomes "İPTAL" and not "IPTAL".
    EXPECT_EQ(Localisation::GetUpperCaseString("cancel"), "İPTAL");
    EXPECT_EQ(Localisation::GetUpperCaseString("remove_data_title"), "VERİLERİMİ SİL");
    Localisation::SetLanguage(Language::DE);
    EXPECT_EQ(Localisation::GetUpperCaseString("remove_data_confirmation_title"), "BIST DU SICHER?");
    Localisation::SetLanguage(Language::EN_US);
    EXPECT_EQ(Localisation::GetUpperCaseString("remove_data_title"), "DELETE MY DATA");
    // The key that stands in for a missing text is raised as well.
    EXPECT_EQ(Localisation::GetUpperCaseString("unknown_key"), "UNKNOWN_KEY");
}

}  // namespace
}  // namespace VokCenterTool::Tests
