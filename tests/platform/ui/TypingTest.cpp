/*
 * Follows typed text from the input queue to a focused field. The first tests drive the queue
 * alone: edits pile up between polls, and each poll hands over one frame's batch in order. The
 * fixture then builds a small screen where taps move the focus, and steps the scene so that the
 * batch reaches the field. Whether a field wants text also decides what the back key means, so
 * focus, typing and back presses are checked together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

using namespace Engine;

namespace {

using Kind = TextEdit::Kind;

// Only neighbouring inserts are joined. The backspace must stay between "abc" and "d", since it
// has to delete the c and not the d.
TEST(TypingFeed, AFrameTakesTheTypingSinceTheLastInItsOrder) {
    Input in;
    in.AddText("ab");
    in.AddText("c");  // joins the text before it
    in.PressBackspace();
    in.AddText("d");
    in.PressSubmit();
    in.Poll();
    EXPECT_EQ(
        in.textEdits(),
        (std::vector<TextEdit>{{Kind::Insert, "abc"}, {Kind::Backspace, ""}, {Kind::Insert, "d"}, {Kind::Submit, ""}}));
    // A poll replaces the last batch even when nothing new came in, so no edit is applied twice.
    in.Poll();
    EXPECT_TRUE(in.textEdits().empty());
}

// The limit counts bytes, but a cut may not split a UTF-8 sequence. Were the limit 8, the x and
// three two-byte characters would make 7 bytes, and the last byte would stay unused rather than
// hold half a character.
TEST(TypingFeed, AHugePasteIsCutOnAWholeCharacter) {
    Input in;
    std::string paste;
    for (std::size_t i = 0; i < Input::kMaxTextPerFrame; ++i) paste += "\xC3\xA9";  // é, two bytes each
    in.AddText("x");  // the cut falls in the middle of an é
    in.AddText(paste);
    // Refused although one byte is still free: once text has been cut, what follows in the same
    // frame is dropped too.
    in.AddText("more");
    in.Poll();
    ASSERT_EQ(in.textEdits().size(), 1u);
    const std::string& kept = in.textEdits()[0].text;
    EXPECT_EQ(kept.size(), Input::kMaxTextPerFrame - 1);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\xC3\xA9");
    in.AddText("next");  // the next frame has its own room
    in.Poll();
    EXPECT_EQ(in.textEdits(), (std::vector<TextEdit>{{Kind::Insert, "next"}}));
}

TEST(TypingFeed, TheBackKeyEndsAnEditInsteadOfGoingBack) {
    Input in;
    in.PressBack();
    in.Poll();
    EXPECT_TRUE(in.backPressed());
    EXPECT_TRUE(in.textEdits().empty());

    // Input knows nothing of fields; this flag alone turns a back press into a Dismiss edit. The
    // edit keeps its place in the queue, and the text after it is still delivered, so the reader
    // has to stop at the Dismiss.
    in.SetTextInputWanted(true);
    in.AddText("a");
    in.PressBack();
    in.AddText("b");
    in.Poll();
    EXPECT_FALSE(in.backPressed());
    EXPECT_EQ(in.textEdits(), (std::vector<TextEdit>{{Kind::Insert, "a"}, {Kind::Dismiss, ""}, {Kind::Insert, "b"}}));
}

// A 540 x 960 screen with a text field at the top, a button under it and an event system.
struct TypingFixture : ::testing::Test {
    std::vector<std::string> ends;  // outlives the scene, whose teardown may end an edit
    // Members are initialised in the order they are declared, so the scene must stand before the
    // references taken from it.
    Scene scene;
    GameObject& canvasObj = scene.CreateObject("Canvas");
    GameObject& fieldObj = scene.CreateObject("Field", &canvasObj);
    InputField& field = fieldObj.AddComponent<InputField>();
    GameObject& buttonObj = scene.CreateObject("Button", &canvasObj);
    int clicks = 0;

    TypingFixture() {
        scene.input().SetScreenSize({540, 960});
        canvasObj.AddComponent<RectTransform>();
        canvasObj.AddComponent<Canvas>();
        // The reference equals the screen size, so the factor is 1 and the tap positions in pixels
        // are also canvas units.
        canvasObj.AddComponent<CanvasScaler>().referenceResolution = {540, 960};
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        Place(fieldObj, {270, 900});
        Place(buttonObj, {270, 500});
        field.textComponent = &scene.CreateObject("Label", &fieldObj).AddComponent<Text>();
        field.onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        buttonObj.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        scene.Initialise();
        scene.Step();
    }
    // Anchoring to the bottom-left corner makes `centre` a plain canvas position. The field at
    // (270, 900) covers 70..470 by 870..930, well clear of the button.
    static void Place(GameObject& o, Vector2 centre) {
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {400, 60};
        o.AddComponent<Image>();
    }
    // Press and release each get a frame of their own, so the event system sees the pointer go
    // down and then up.
    void Tap(Vector2 at) {
        scene.input().SetPointer(true, at);
        scene.Step();
        scene.input().SetPointer(false, at);
        scene.Step();
    }
    void TapField() { Tap({270, 900}); }
    void Type(const std::string& text) {
        scene.input().AddText(text);
        scene.Step();
    }
};

// Text typed without focus is discarded, not saved for the field focused next: "lost" never turns
// up below.
TEST_F(TypingFixture, TextGoesToTheFocusedFieldAcrossFrames) {
    Type("lost");  // nothing focused yet
    EXPECT_TRUE(field.text().empty());
    EXPECT_FALSE(scene.input().textInputWanted());

    TapField();
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(scene.input().textInputWanted());
    Type("me@exa");
    Type("mple.org");
    scene.input().PressBackspace();
    scene.input().PressBackspace();
    scene.input().AddText("g");
    scene.Step();
    EXPECT_EQ(field.text(), "me@example.og");
    EXPECT_EQ(field.textComponent->text(), "me@example.og");

    Tap({270, 500});  // the button takes the press: the edit ends and typing goes nowhere
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ends, (std::vector<std::string>{"me@example.og"}));
    EXPECT_FALSE(scene.input().textInputWanted());
    Type("x");
    EXPECT_EQ(field.text(), "me@example.og");
}

TEST_F(TypingFixture, ANonInteractableFieldGetsNothing) {
    field.interactable = false;
    TapField();
    Type("x");
    EXPECT_TRUE(field.text().empty());
    EXPECT_FALSE(scene.input().textInputWanted());
}

// Edits of one frame are applied one by one, so a Submit in the middle cuts off what follows it in
// that same batch.
TEST_F(TypingFixture, SubmitEndsTheEditAndAPressFocusesTheFieldAgain) {
    TapField();
    scene.input().AddText("ab");
    scene.input().PressSubmit();
    scene.input().AddText("c");  // after Enter: the field no longer listens
    scene.Step();
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(scene.input().textInputWanted());

    // Focusing again keeps the old text and typing goes on at its end.
    TapField();
    Type("c");
    EXPECT_EQ(field.text(), "abc");
}

// Dismiss ends the edit as Submit does: "ab" is kept, not rolled back, and "cd" is dropped.
TEST_F(TypingFixture, EscapeWhileTypingEndsTheEditAndIsNoBackPress) {
    TapField();
    scene.input().AddText("ab");
    scene.input().PressBack();
    scene.input().AddText("cd");
    scene.Step();
    EXPECT_FALSE(scene.input().backPressed());
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    // With no field focused, Escape is the back key again.
    scene.input().PressBack();
    scene.Step();
    EXPECT_TRUE(scene.input().backPressed());
}

TEST_F(TypingFixture, HidingTheFocusedFieldStopsTheTyping) {
    TapField();
    Type("a");
    fieldObj.SetActive(false);
    // The wanted flag is checked after a frame has run with the field hidden.
    scene.Step();
    EXPECT_FALSE(scene.input().textInputWanted());
    fieldObj.SetActive(true);
    Type("b");  // shown again, but not focused until pressed
    EXPECT_EQ(field.text(), "a");
    TapField();
    Type("b");
    EXPECT_EQ(field.text(), "ab");
}

// An event system alone does not ask for text input, so the back key keeps its usual meaning even
// with text typed in the same frame.
TEST(TypingWithoutField, TheGameKeepsItsBackKeyAndNoTextInput) {
    Scene scene;
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    scene.Initialise();
    scene.input().AddText("abc");
    scene.input().PressBack();
    scene.Step();
    EXPECT_TRUE(scene.input().backPressed());
    EXPECT_FALSE(scene.input().textInputWanted());
}

}  // namespace
