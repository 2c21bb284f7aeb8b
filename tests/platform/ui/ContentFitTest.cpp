/*
 * Lays out small scenes and checks the sizes that come out: first a fitted column inside a
 * scrolling area, then the heights worked out for labels. The fixture initialises its scene before
 * a test adds rows, so rows join a running scene and count from the next Step. The scroll offset
 * is bounded by how far the content overhangs the area, which ties the scrolling checks to the
 * layout ones. The label tests call the layout utility directly, one of them with a measurer that
 * records its arguments.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/services/ScopedService.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace Engine {
namespace {

// A 540×960 canvas holding a scrolling area whose content stacks rows downwards and grows with
// them: the help centre's page.
class ContentFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_.input().SetScreenSize({540, 960});
        GameObject& root = scene_.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        GameObject& area = scene_.CreateObject("Area", &root);
        area.AddComponent<RectTransform>().Stretch();
        scroll_ = &area.AddComponent<ScrollRect>();
        GameObject& content = scene_.CreateObject("Content", &area);
        content_ = &content.AddComponent<RectTransform>();
        // Anchored along the parent's top edge with the pivot at the top, the content takes the
        // area's full width from a zero sizeDelta and grows downwards when the fitter changes its
        // height.
        content_->anchorMin = {0, 1};
        content_->anchorMax = {1, 1};
        content_->pivot = {0, 1};
        content_->sizeDelta = {0, 0};
        group_ = &content.AddComponent<LayoutGroup>();
        group_->childControlWidth = true;
        group_->childControlHeight = false;
        group_->childForceExpandHeight = false;
        group_->spacing = 10;
        group_->padding = {0, 0, 5, 5};
        content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll_->content = content_;
        scene_.Initialise();
    }
    GameObject& Row(float height) {
        GameObject& row = scene_.CreateObject("Row", &content_->gameObject());
        row.AddComponent<RectTransform>().sizeDelta = {0, height};
        // The height is given both as the rectangle's own size and as the preferred one; keep them
        // equal, since the group does not control heights.
        row.AddComponent<LayoutElement>().preferredHeight = height;
        return row;
    }

    Scene scene_;
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    LayoutGroup* group_ = nullptr;
};

TEST_F(ContentFitTest, TheContentIsAsTallAsItsActiveRowsAndScrollsWithinItsOverhang) {
    for (int i = 0; i < 10; ++i) Row(100);
    GameObject& hidden = Row(500);
    hidden.SetActive(false);
    scene_.Step();
    // Ten rows have nine gaps, so this is 1100. The inactive row adds neither its 500 nor a gap.
    EXPECT_FLOAT_EQ(content_->rect().height, 5 + 10 * 100 + 9 * 10 + 5);
    EXPECT_FLOAT_EQ(scroll_->MaxOffset(), 1100 - 960);
    scroll_->ScrollBy(1000);
    // A request of 1000 stops at the overhang of 140.
    EXPECT_FLOAT_EQ(scroll_->offset(), 140);
    scene_.input().AddScroll(1);  // one wheel step up
    scene_.Step();
    EXPECT_FLOAT_EQ(scroll_->offset(), 140 - scroll_->wheelStep);
    scroll_->ScrollBy(-5000);
    EXPECT_FLOAT_EQ(scroll_->offset(), 0);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 0);
}

TEST_F(ContentFitTest, ContentThatShrinksPullsTheOffsetBack) {
    for (int i = 0; i < 20; ++i) Row(100);
    scene_.Step();
    scroll_->ScrollBy(10000);
    // Twenty rows made 5 + 2000 + 190 + 5 = 2200, an overhang of 1240. Hiding them leaves 5 + 50 +
    // 5 = 60, shorter than the screen, so only offset 0 remains valid.
    for (Transform* t : content_->transform().children()) t->gameObject().SetActive(false);
    Row(50);
    scene_.Step();
    EXPECT_FLOAT_EQ(scroll_->offset(), 0);
}

TEST(LayoutUtilityTest, TextHeightFollowsLineBreaksAndWrapping) {
    // Empty text takes no line and a final line break opens no further one. Counting bytes instead
    // of characters would give the accented text at least three lines.
    struct Case {
        const char* text;
        int lines;
    } cases[] = {
        {"", 0},
        {"short", 1},
        {"one\ntwo\nthree", 3},
        {"trailing\n", 1},
        // 10 px glyphs at 20 px: 30 characters per 300 px line.
        {"0123456789012345678901234567890123456789", 2},
        // Multi-byte characters count once.
        {"ééééééééééééééééééééééééééééééé", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutUtility::EstimateLines(c.text, 20, 300), c.lines) << c.text;
}

// Answers a fixed height and remembers what it was asked.
class FixedMeasurer : public TextMeasurer {
public:
    float Height(const Text& label, float width, Vector2 pixelsPerUnit) override {
        asked = &label;
        askedWidth = width;
        askedScale = pixelsPerUnit;
        return 100;
    }
    const Text* asked = nullptr;
    float askedWidth = 0;
    Vector2 askedScale;
};

TEST(LayoutUtilityTest, AnElementIsAsTallAsItsLabelNeedsAtTheLabelsWidthAndScale) {
    FixedMeasurer measurer;
    // The measurer is declared before its registration and so outlives it, and the scene, declared
    // last, goes before both.
    ScopedService<TextMeasurer> installed(measurer);
    Scene scene;
    scene.input().SetScreenSize({1080, 1920});
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>().referenceResolution = {540, 960};  // 2 pixels per unit
    GameObject& holder = scene.CreateObject("Holder", &root);
    holder.AddComponent<RectTransform>();
    // Only the vertical scale changes, so the two axes of the measured scale differ: 2 across and
    // 2 * 1.5 = 3 down.
    holder.transform().localScale = {1, 1.5f, 1};
    GameObject& labelObject = scene.CreateObject("Label", &holder);
    auto& label = labelObject.AddComponent<RectTransform>();
    label.Stretch();
    label.sizeDelta = {-48, -12};
    auto& text = labelObject.AddComponent<Text>();
    text.SetText("a body");
    scene.Initialise();

    // The label is 48 units narrower and 12 shorter than its holder: the holder takes the
    // measured 100 plus those 12.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(holder, 500), 112);
    EXPECT_EQ(measurer.asked, &text);
    // The holder's width of 500 less the label's inset of 48.
    EXPECT_FLOAT_EQ(measurer.askedWidth, 452);
    EXPECT_FLOAT_EQ(measurer.askedScale.x, 2);
    EXPECT_FLOAT_EQ(measurer.askedScale.y, 3);
    // A label spanning half its holder's height needs the holder twice as tall.
    label.anchorMin.y = 0.25f;
    // The anchors now cover 0.75 - 0.25 = 0.5 of the holder, so (100 + 12) / 0.5 = 224.
    label.anchorMax.y = 0.75f;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(holder, 500), 224);
    text.SetText("");
    // Empty text asks for no height at all: neither the measurer's fixed 100 nor the inset of 12
    // shows up.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(holder, 500), 0);
}

}  // namespace
}  // namespace Engine
