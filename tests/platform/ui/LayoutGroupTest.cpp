/*
 * Checks where a layout group puts its children in vertical, horizontal and grid arrangements.
 * Each test sets the group's options, adds children of known size and compares their rectangles,
 * measured from the group's top-left corner, with values worked out by hand. Most call SetLayout()
 * directly, without running a frame; the last steps the scene to show that layout also happens by
 * itself.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"

using namespace Engine;

namespace {

// A 600 x 400 group centred on a 1080 x 1920 canvas (so its top-left corner is at (240, 1160)).
struct LayoutFixture : ::testing::Test {
    Scene scene;
    GameObject& canvasObj = scene.CreateObject("Canvas");
    GameObject& groupObj = scene.CreateObject("group", &canvasObj);
    LayoutGroup& group = groupObj.AddComponent<LayoutGroup>();
    std::vector<RectTransform*> children;

    LayoutFixture() {
        scene.input().SetScreenSize({1080, 1920});
        canvasObj.AddComponent<Canvas>();
        groupObj.AddComponent<RectTransform>().sizeDelta = {600, 400};
    }
    RectTransform& Child(Vector2 size) {
        GameObject& c = scene.CreateObject("child", &groupObj);
        auto& rt = c.AddComponent<RectTransform>();
        rt.sizeDelta = size;
        children.push_back(&rt);
        return rt;
    }
    // Child i's rectangle relative to the group's top-left corner, y downwards.
    Rect Placed(std::size_t i) {
        // Screen rectangles have y upwards, so the child's top edge, yMax, is taken from the
        // group's top at 1160. A child whose top is at 1140 comes out at y 20.
        Rect r = children[i]->ScreenRect();
        return {r.x - 240, 1160 - r.yMax(), r.width, r.height};
    }
};

// Allows a small tolerance, since positions pass through several float sums.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f) << "x";
    EXPECT_NEAR(r.y, y, 1e-3f) << "y";
    EXPECT_NEAR(r.width, w, 1e-3f) << "width";
    EXPECT_NEAR(r.height, h, 1e-3f) << "height";
}

TEST_F(LayoutFixture, VerticalStacksFromTheTopWithPaddingAndSpacingSkippingHiddenChildren) {
    group.kind = LayoutGroup::Kind::Vertical;
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    Child({100, 50});
    // The hidden child takes neither height nor a gap: the third starts at 20 + 50 + 5 = 75. It
    // still holds index 1 in the children list.
    Child({200, 60}).gameObject().SetActive(false);
    Child({300, 70});
    group.SetLayout();
    ExpectRect(Placed(0), 10, 20, 100, 50);
    ExpectRect(Placed(2), 10, 75, 300, 70);
}

TEST_F(LayoutFixture, HorizontalControlAndExpandShareTheWidth) {
    group.kind = LayoutGroup::Kind::Horizontal;
    group.spacing = 30;
    group.childControlWidth = group.childControlHeight = true;
    Child({10, 10});
    Child({10, 10});
    Child({10, 10});
    group.SetLayout();
    // Two gaps of 30 leave 540 of the 600 units, or 180 for each child, and a step of 210. The
    // children's own 10 x 10 size is ignored because the group controls both axes.
    for (std::size_t i = 0; i < 3; ++i) ExpectRect(Placed(i), 210.0f * static_cast<float>(i), 0, 180, 400);
}

TEST_F(LayoutFixture, HorizontalFlexibleAndPreferredSizesFromLayoutElements) {
    group.kind = LayoutGroup::Kind::Horizontal;
    group.childControlWidth = true;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    auto& a = Child({0, 40});
    auto& b = Child({0, 40});
    auto& le = a.gameObject().AddComponent<LayoutElement>();
    le.preferredWidth = 100;
    auto& flex = b.gameObject().AddComponent<LayoutElement>();
    flex.preferredWidth = 50;
    // Preferred widths use 150 of the 600 units. The spare 450 goes to the one flexible child, 50
    // + 450 = 500, while the other keeps its 100.
    flex.flexibleWidth = 1;
    group.SetLayout();
    ExpectRect(Placed(0), 0, 0, 100, 40);
    ExpectRect(Placed(1), 100, 0, 500, 40);
}

TEST_F(LayoutFixture, AlignmentPlacesWhatIsLeftOver) {
    group.kind = LayoutGroup::Kind::Horizontal;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    // The row is 200 wide and 50 high, so its corner moves to (600 - 200, 400 - 50).
    group.childAlignment = TextAnchor::LowerRight;
    Child({100, 50});
    Child({100, 50});
    group.SetLayout();
    ExpectRect(Placed(0), 400, 350, 100, 50);
    ExpectRect(Placed(1), 500, 350, 100, 50);
}

TEST_F(LayoutFixture, GridFillsRowsOfAsManyCellsAsFit) {
    group.kind = LayoutGroup::Kind::Grid;
    group.cellSize = {180, 100};
    group.gridSpacing = {20, 10};
    // The children's own size is replaced by the cell size. The fourth wraps to a new row, one
    // cell and one gap down: 100 + 10 = 110.
    for (int i = 0; i < 5; ++i) Child({1, 1});
    group.SetLayout();
    // (600 + 20) / (180 + 20) = 3 columns.
    ExpectRect(Placed(0), 0, 0, 180, 100);
    ExpectRect(Placed(2), 400, 0, 180, 100);
    ExpectRect(Placed(3), 0, 110, 180, 100);
    ExpectRect(Placed(4), 200, 110, 180, 100);
}

TEST_F(LayoutFixture, GridWithAFixedColumnCountCentresTheGrid) {
    group.kind = LayoutGroup::Kind::Grid;
    group.cellSize = {100, 100};
    group.constraint = LayoutGroup::GridConstraint::FixedColumnCount;
    group.constraintCount = 2;
    // Two columns of 100 leave 400 units, half on each side. The lone child in the last row keeps
    // to the first column instead of being centred by itself.
    group.childAlignment = TextAnchor::UpperCenter;
    for (int i = 0; i < 3; ++i) Child({1, 1});
    group.SetLayout();
    ExpectRect(Placed(0), 200, 0, 100, 100);
    ExpectRect(Placed(1), 300, 0, 100, 100);
    ExpectRect(Placed(2), 200, 100, 100, 100);
}

TEST_F(LayoutFixture, ChildrenAddedLaterAreLaidOutOnTheNextFrame) {
    group.kind = LayoutGroup::Kind::Vertical;
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    Child({100, 100});
    scene.Initialise();
    scene.Step();
    Child({100, 100});
    // No explicit SetLayout() here: the frame has to notice the new child and place it under the
    // first.
    scene.Step();
    ExpectRect(Placed(1), 0, 100, 100, 100);
}

}  // namespace
