/*
 * Runs a small scene in a real window on a virtual display and checks the list of visible texts
 * that the run writes to a file. The fixture builds the canvas and a temporary directory; the test
 * adds labels, runs three frames and reads the file back. What is compared is which labels appear,
 * and their text, place, colour and background. The same scene is then run in a window of another
 * shape and with a path that cannot be written.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/desktop/support/TextDumpReader.h"
#include "tests/desktop/support/XvfbDisplay.h"

namespace {

using DesktopTest::DumpBox;
using DesktopTest::TextDumpReader;

// A canvas of 540 x 960 units, one game pixel each: a red panel over the top half, labels on it
// and below it, and labels that are drawn but not seen.
class TextDumpTest : public ::testing::Test {
protected:
    // Skipping here also skips the test body, but TearDown still runs, with dir_ empty. The
    // process id in the directory's name keeps test processes running side by side out of each
    // other's files.
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << display_.reason();
        dir_ = std::filesystem::temp_directory_path() / ("text-dump-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        canvas_ = &scene_.CreateObject("Canvas");
        canvas_->AddComponent<Engine::Canvas>();
        canvas_->AddComponent<Engine::CanvasScaler>().referenceResolution = {540, 960};
    }
    // The error code overload reports a failed removal without throwing, so cleaning up cannot
    // fail the test.
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    Engine::GameObject& Element(const char* name, Engine::GameObject& parent, Engine::Vector2 min,
                                Engine::Vector2 max) {
        Engine::GameObject& object = scene_.CreateObject(name, &parent);
        auto& rt = object.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(min, max);
        // With no size of its own the element fills exactly the area between its anchors, which
        // are fractions of the parent counted from the bottom left.
        rt.sizeDelta = {0, 0};
        return object;
    }
    Engine::Text& Label(const char* name, Engine::GameObject& parent, Engine::Vector2 min, Engine::Vector2 max,
                        const std::string& text, Engine::Color color = Engine::Color::White()) {
        auto& label = Element(name, parent, min, max).AddComponent<Engine::Text>();
        label.SetText(text);
        label.fontSize = 20;
        label.color = color;
        return label;
    }
    // Three frames of a fixed 1/60 second make each run the same length whatever the machine's
    // speed. The result is RunWindow's own: 0 for success, 1 when the dump fails.
    int Run(const std::filesystem::path& dump, int windowWidth = 540, int windowHeight = 960) {
        Desktop::DesktopOptions o;
        o.windowWidth = windowWidth;
        o.windowHeight = windowHeight;
        o.frames = 3;
        o.fixedStep = 1.0 / 60.0;
        o.audio = false;
        o.dumpTextsPath = dump.string();
        return Desktop::RunWindow(scene_, o);
    }

    // Declared first, so the display is there before the scene is made and outlasts it.
    DesktopTest::XvfbDisplay display_;
    std::filesystem::path dir_;
    Engine::Scene scene_;
    Engine::GameObject* canvas_ = nullptr;
};

// Half a pixel of slack absorbs rounding in anchors and scaling but still catches a box that is
// one pixel off.
void ExpectBox(const DumpBox& box, double x, double y, double width, double height) {
    EXPECT_NEAR(box.x, x, 0.5);
    EXPECT_NEAR(box.y, y, 0.5);
    EXPECT_NEAR(box.width, width, 0.5);
    EXPECT_NEAR(box.height, height, 0.5);
}

TEST_F(TextDumpTest, ListsTheLabelsSeenWithTheirPlaceColourAndBackground) {
    Engine::GameObject& panel = Element("Panel", *canvas_, {0, 0.5f}, {1, 1});
    panel.AddComponent<Engine::Image>().color = {1, 0, 0, 1};
    // Quotes, a line break, a backslash, tags and a byte that is no UTF-8.
    Label("Title", panel, {0.1f, 0.8f}, {0.9f, 0.9f}, "Say \"hi\"\n\\ <b>now</b> \xff");
    Label("Alone", *canvas_, {0.1f, 0.1f}, {0.9f, 0.2f}, "Alone", {0, 1, 0, 0.5f});
    // Drawn, but not seen: under an opaque image, fully transparent, scrolled out of a mask.
    Label("Covered", panel, {0.1f, 0.1f}, {0.5f, 0.3f}, "Covered");
    // The image spans 0 to 0.6 by 0 to 0.4 of the panel and so takes in all of Covered. Faded
    // starts where it ends, at 0.6, so its transparency alone hides it.
    Element("Cover", panel, {0, 0}, {0.6f, 0.4f}).AddComponent<Engine::Image>().color = {0, 0, 1, 1};
    Label("Faded", panel, {0.6f, 0.1f}, {0.9f, 0.3f}, "Faded", {1, 1, 1, 0});
    Engine::GameObject& viewport = Element("Viewport", *canvas_, {0, 0.3f}, {1, 0.4f});
    viewport.AddComponent<Engine::RectMask>();
    // Anchors 2 to 3 place the label one viewport height above the viewport's top edge. That is
    // 480 to 576 units from the canvas's bottom, still inside the window, so only the mask keeps
    // it out of the list.
    Label("Away", viewport, {0, 2}, {1, 3}, "Away");
    // A button that cannot be pressed dims its label.
    auto& dimmed = Label("Dimmed", *canvas_, {0.1f, 0}, {0.9f, 0.1f}, "Dimmed");
    auto& button = dimmed.gameObject().AddComponent<Engine::Button>();
    button.targetGraphic = &dimmed;
    button.interactable = false;

    const auto dump = dir_ / "texts.jsonl";
    ASSERT_EQ(Run(dump), 0);
    TextDumpReader texts(dump);
    ASSERT_TRUE(texts.ok());
    // Six labels were made and three are seen. The count is asserted because the entries are then
    // reached by index.
    ASSERT_EQ(texts.texts().size(), 3u) << texts.Summary();

    const DesktopTest::DumpedText& title = texts.texts()[0];
    // Tags stay in the text as written, and the stray byte FF comes back as EF BF BD, the UTF-8
    // form of the replacement character U+FFFD.
    EXPECT_EQ(title.text, "Say \"hi\"\n\\ <b>now</b> \xEF\xBF\xBD");
    // The dump counts from the top. The panel is the upper 480 rows, so anchors 0.8 to 0.9 start
    // at 0.1 * 480 = 48 and are 48 high; across, 0.1 * 540 = 54 and 0.8 * 540 = 432.
    ExpectBox(title.rect, 54, 48, 432, 48);
    EXPECT_TRUE(title.rect.Holds(title.shown)) << title.shown.x << " " << title.shown.y;
    EXPECT_GT(title.shown.width, 20);
    EXPECT_EQ(title.color, "#ffffffff");
    EXPECT_EQ(title.background, "#ff0000ff");

    const DesktopTest::DumpedText& alone = texts.texts()[1];
    EXPECT_EQ(alone.text, "Alone");
    ExpectBox(alone.rect, 54, 768, 432, 96);
    // Colours are written as red, green, blue, alpha. An alpha of 0.5 is 127.5 of 255, rounded up
    // to 128, or 80 in hexadecimal.
    EXPECT_EQ(alone.color, "#00ff0080");
    // No image lies behind this label, so it has no background at all rather than a default
    // colour.
    EXPECT_EQ(alone.background, std::nullopt);

    const DesktopTest::DumpedText& dim = texts.texts()[2];
    EXPECT_EQ(dim.text, "Dimmed");
    // The label itself is white; the button that cannot be pressed brings each channel down to C7,
    // 199 of 255, and the alpha to 80.
    EXPECT_EQ(dim.color, "#c7c7c780");

    // A square window letterboxes the picture; the dump still counts game pixels.
    ASSERT_EQ(Run(dump, 800, 800), 0);
    // The picture is scaled by 800 / 960 to 450 by 800, so the title's 54 game pixels are only 45
    // on the window. Still finding three entries also shows that the second run replaced the file
    // instead of adding to it.
    TextDumpReader square(dump);
    ASSERT_EQ(square.texts().size(), 3u) << square.Summary();
    ExpectBox(square.texts()[0].rect, 54, 48, 432, 48);
    ExpectBox(square.texts()[1].rect, 54, 768, 432, 96);

    // A dump that cannot be written fails the run.
    EXPECT_EQ(Run(dir_ / "missing" / "texts.jsonl"), 1);
}

}  // namespace
