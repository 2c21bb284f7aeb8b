// The label component that follows the language.
#include "centre/localisation/LocalisedString.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Text.h"
#include "tests/centre/localisation/LocalisationFixture.h"

namespace VokCenterTool::Tests {
namespace {

// Adds a scene to the localisation fixture. A test sets the language, creates its labels, calls
// Start, and only then reads their texts.
class LocalisedStringTest : public LocalisationTest {
protected:
    // Puts a Text and the LocalisedString that drives it on one new object. Key and capitals are
    // set here, before Start initialises the scene. The scene holds the object, so the returned
    // reference is good only while that object lives.
    Engine::Text& Label(const std::string& key, bool caps = true, const char* name = "label") {
        Engine::GameObject& object = scene_.CreateObject(name);
        Engine::Text& text = object.AddComponent<Engine::Text>();
        auto& localised = object.AddComponent<LocalisedString>();
        localised.Key = key;
        localised._caps = caps;
        return text;
    }
    void Start() {
        scene_.Initialise();
        scene_.Step();
    }
    Engine::Scene scene_;
};

TEST_F(LocalisedStringTest, ShowsCapitalsExceptInGreek) {
    Localisation::SetLanguage(Language::EN_US);
    Engine::Text& ok = Label("cancel");
    Engine::Text& plain = Label("cancel", false);
    Start();
    EXPECT_EQ(ok.text(), "CANCEL");
    EXPECT_EQ(plain.text(), "Cancel");

    // No further Step is run after a change of language: the labels must already hold the new text
    // when SetLanguage returns.
    Localisation::SetLanguage(Language::EL);
    // This label asks for capitals too, yet shows the table's mixed case, since Greek capitals
    // would lose the accents.
    EXPECT_EQ(ok.text(), "Ακύρωση") << "Greek keeps its accents";
    Localisation::SetLanguage(Language::TR);
    EXPECT_EQ(ok.text(), "İPTAL");
    EXPECT_EQ(plain.text(), "İptal");
}

TEST_F(LocalisedStringTest, DropsMarkupCloseAndTurnsBackslashNIntoALineBreak) {
    // Two decodings follow each other. The loader turns `\\n` into one backslash and an n, and
    // &gt; into ">". The label then drops the ">" and makes the remaining `\n` a real line break.
    SetTable("sv", R"(<t><s name="k">Rad &gt;ett\\ntvå</s></t>)");
    Localisation::SetLanguage(Language::SV);
    Engine::Text& text = Label("k", false);
    Start();
    EXPECT_EQ(Localisation::GetString("k"), "Rad >ett\\ntvå") << "lookups keep the text as it is";
    EXPECT_EQ(text.text(), "Rad ett\ntvå");
}

TEST_F(LocalisedStringTest, ALabelGoneIsNoLongerUpdatedAndOthersStillAre) {
    Localisation::SetLanguage(Language::EN_US);
    Engine::Text& kept = Label("confirm", true, "kept");
    Engine::Text& gone = Label("confirm", true, "gone");
    Start();
    scene_.Destroy(gone.gameObject());
    // The step lets the destruction take effect; the count below confirms it before the language
    // changes.
    scene_.Step();
    ASSERT_EQ(scene_.FindAll<LocalisedString>().size(), 1u);
    Localisation::SetLanguage(Language::DE);  // must not reach the destroyed label
    EXPECT_EQ(kept.text(), "BESTÄTIGEN");
}

TEST_F(LocalisedStringTest, AnUnknownKeyShowsTheKey) {
    Localisation::SetLanguage(Language::PL);
    Engine::Text& text = Label("not_in_the_table", false);
    Start();
    EXPECT_EQ(text.text(), "not_in_the_table");
}

}  // namespace
}  // namespace VokCenterTool::Tests
