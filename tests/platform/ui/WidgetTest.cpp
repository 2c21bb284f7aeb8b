/*
 * Tests the pieces under the user interface by calling them directly, with no pointer, canvas or
 * event system. Events must survive listeners that change the list while it runs, and images and
 * texts must keep their values in order. The field tests call the focus and editing methods by
 * hand and watch three results: the stored text, the label and hint that mirror it, and the change
 * and end notifications.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

using namespace Engine;

namespace {

TEST(Event, ListenersRunInOrderAndCanBeRemovedByHandle) {
    Event<int> e;
    std::vector<std::string> log;
    auto a = e.AddListener([&](int v) { log.push_back("a" + std::to_string(v)); });
    e.AddListener([&](int v) { log.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_TRUE(e.RemoveListener(a));
    // A handle works once; a second removal reports false and leaves the other listeners alone.
    EXPECT_FALSE(e.RemoveListener(a));
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(e.listenerCount(), 0u);
}

// A removal takes effect at once, even for a listener still to come in the running Invoke, while
// an addition waits for the next one.
TEST(Event, ChangesDuringInvokeAreSafe) {
    Event<> e;
    std::vector<std::string> log;
    // Declared before the listeners because they capture it by reference; the real handle is
    // filled in before the first Invoke.
    Event<>::Handle second = 0;
    e.AddListener([&] {
        log.push_back("first");
        e.RemoveListener(second);  // not yet run in this Invoke: skipped
        e.AddListener([&] { log.push_back("added"); });
    });
    second = e.AddListener([&] { log.push_back("second"); });
    Event<>::Handle self = 0;
    self = e.AddListener([&] {
        log.push_back("once");
        e.RemoveListener(self);  // removes itself while running
    });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "once"}));
    log.clear();
    // The first listener adds another copy on each run. The copy from the last round runs now and
    // the new one waits, so "added" appears once.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    Scene scene;
    auto& image = scene.CreateObject("circle").AddComponent<Image>();
    // NaN needs its own case: it compares false with both bounds, so a plain clamp would let it
    // through.
    for (auto [in, out] : {std::pair{1.25f, 1.0f}, {-0.5f, 0.0f}, {0.375f, 0.375f}, {std::nanf(""), 0.0f}}) {
        image.SetFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount(), out) << in;
    }
}

// Setting equal text leaves the revision alone, so whoever remembers it can tell whether the text
// really changed.
TEST(Text, RevisionChangesOnlyWithTheText) {
    Scene scene;
    auto& text = scene.CreateObject("label").AddComponent<Text>();
    text.SetText("关卡 5");
    auto r = text.revision();
    text.SetText("关卡 5");
    EXPECT_EQ(text.revision(), r);
    text.SetText("关卡 6");
    EXPECT_EQ(text.text(), "关卡 6");
    EXPECT_NE(text.revision(), r);
}

struct FieldFixture : ::testing::Test {
    std::vector<std::string> changes, ends;  // outlive the scene, whose teardown ends an edit
    Scene scene;
    GameObject& obj = scene.CreateObject("email");
    InputField& field = obj.AddComponent<InputField>();
    Text& label = scene.CreateObject("label", &obj).AddComponent<Text>();
    Text& hint = scene.CreateObject("hint", &obj).AddComponent<Text>();
    FieldFixture() {
        field.textComponent = &label;
        field.placeholder = &hint;
        field.onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field.onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        scene.Initialise();
        scene.Step();
    }
};

// Backspace removes a whole character, here all three bytes of the last one. Each accepted edit
// notifies once with the full text, and the hint shows only while the field is empty.
TEST_F(FieldFixture, TypingNeedsFocusAndEndsWithAnEndEdit) {
    field.InsertText("ignored");
    EXPECT_TRUE(field.text().empty());
    EXPECT_TRUE(hint.enabled());
    field.OnSelect();
    field.InsertText("a@b.");
    field.InsertText("中文");
    field.Backspace();
    EXPECT_EQ(field.text(), "a@b.中");
    EXPECT_EQ(label.text(), "a@b.中");
    EXPECT_FALSE(hint.enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"a@b.", "a@b.中文", "a@b.中"}));
    field.OnDeselect();
    EXPECT_EQ(ends, (std::vector<std::string>{"a@b.中"}));
    // No edit is open any more, so a second deselect must not report another end.
    field.OnDeselect();
    EXPECT_EQ(ends.size(), 1u);
}

// The limit counts characters, not bytes: after "xyz" there is room for one of the three that
// follow, although it takes three bytes.
TEST_F(FieldFixture, LimitsLineBreaksAndBadBytesAreFiltered) {
    field.characterLimit = 4;
    field.ActivateInputField();
    field.InsertText("x\ny\xC0\xAFz\xE4\xB8");  // a line break, an overlong '/', a cut-off sequence
    EXPECT_EQ(field.text(), "xyz");
    field.InsertText("日本語");
    EXPECT_EQ(field.text(), "xyz日");
    // Zero lifts the limit; it does not mean that no characters fit.
    field.characterLimit = 0;
    field.SetTextWithoutNotify("");
    // The tab is the one control character here that is kept.
    field.InsertText("\x16v\x7F\tw\xC2\x85");  // Ctrl+V's control code, DEL, a tab, U+0085
    EXPECT_EQ(field.text(), "v\tw");
    field.SetTextWithoutNotify("");
    // One for each of the three inserts; the silent resets add none, yet they still bring the hint
    // back.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_TRUE(hint.enabled());
}

TEST_F(FieldFixture, ANonInteractableFieldTakesNoFocus) {
    field.interactable = false;
    field.OnSelect();
    EXPECT_FALSE(field.isFocused());
    field.InsertText("x");
    EXPECT_TRUE(field.text().empty());
}

// The end is reported inside SetActive itself, without waiting for a frame.
TEST_F(FieldFixture, HidingAFocusedFieldEndsTheEdit) {
    field.ActivateInputField();
    field.InsertText("abc");
    obj.SetActive(false);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
}

}  // namespace
