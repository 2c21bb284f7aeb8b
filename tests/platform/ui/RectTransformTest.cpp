/*
 * Checks how UI elements are placed: one element inside a given parent rectangle, then nested
 * elements carried through scale and canvas factor to pixels, then the canvas factor itself. Two
 * tables of cases feed the parameterised tests, and a name function labels each table's cases.
 * Every test builds its own Scene, so no state carries over. Rectangles start at their bottom-left
 * corner with y growing upwards, and several expected values rest on defaults the tests leave
 * unset: centred anchors and pivot, and a reference resolution of 1080 x 1920.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/CaseName.h"

using namespace Engine;

namespace {

// Allows a thousandth of a unit for float rounding. The checks are non-fatal, so one run reports
// every wrong side of a rectangle.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// Cases are filled by position, so the field order matters. The size is the anchors' span plus
// sizeDelta, and the pivot lands on the anchor point plus anchoredPosition. In the top-right case
// the pivot sits at (1000, 2000), so a 100 x 50 element with pivot (1, 1) starts at (900, 1950).
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in a parent rectangle of (0, 0, 1000, 2000)
};
class Anchors : public ::testing::TestWithParam<Placement> {};

// LocalRect is handed the parent rectangle, so the element needs neither a canvas nor an
// initialised scene.
TEST_P(Anchors, LocalRectFollowsAnchorsPivotPositionAndSize) {
    Scene scene;
    GameObject& o = scene.CreateObject("e");
    auto& rt = o.AddComponent<RectTransform>();
    const Placement& p = GetParam();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.anchoredPosition;
    rt.sizeDelta = p.sizeDelta;
    ExpectRect(rt.LocalRect({0, 0, 1000, 2000}), p.expected.x, p.expected.y, p.expected.width, p.expected.height);
}

// Names go by position: a new case needs its name at the same index, as the lookup has no bounds
// check.
std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) {
    static const char* const kNames[] = {"CentredPoint",      "BottomLeftOffset", "TopRightCorner",
                                         "StretchWithMargin", "ThreePageStrip",   "BottomBar"};
    return std::string(kNames[info.index]);
}

// With anchors 0 and 1 a sizeDelta of -40 leaves 1000 - 40 = 960 units, centred from 20. The
// strip's anchors -1 and 2 alone span -1000 to 2000, so its sizeDelta stays 0.
INSTANTIATE_TEST_SUITE_P(Cases, Anchors,
                         ::testing::Values(
                             // centred point anchor, centred pivot
                             Placement{
                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
                             // bottom-left anchor, pivot at the element's bottom-left, offset
                             Placement{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
                             // top-right anchor, pivot top-right: hangs inside the corner
                             Placement{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {900, 1950, 100, 50}},
                             // full stretch with 20 units of margin on every side
                             Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 960, 1960}},
                             // horizontal strip of three pages, scrolled to the second: anchors x from -1 to 2
                             Placement{{-1, 0}, {2, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-1000, 0, 3000, 2000}},
                             // bottom bar: stretched in x, 200 high at the bottom
                             Placement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200}, {0, 0, 1000, 200}}),
                         PlacementName);

TEST(RectTransform, NestedScaledElementsComposeToScreenPixels) {
    Scene scene;
    scene.input().SetScreenSize({540, 960});  // half the reference resolution
    GameObject& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    canvasObj.AddComponent<CanvasScaler>();
    GameObject& panelObj = scene.CreateObject("panel", &canvasObj);
    auto& panel = panelObj.AddComponent<RectTransform>();
    panel.sizeDelta = {400, 400};  // centred at (540, 960) canvas units
    panelObj.transform().localScale = {2, 2, 1};
    GameObject& childObj = scene.CreateObject("child", &panelObj);
    auto& child = childObj.AddComponent<RectTransform>();
    // This corner is 200 units from the panel's pivot on both axes; the scale of 2 makes that 400,
    // which puts the child's centre at (940, 1360).
    child.anchorMin = child.anchorMax = {1, 1};  // the panel's top-right corner
    child.sizeDelta = {100, 100};
    scene.Initialise();

    // Canvas units: the panel spans 140..940 x 560..1360 after its scale of 2 about its centre.
    ExpectRect(panel.ScreenRect(Vector2{1080, 1920}), 140, 560, 800, 800);
    // The child is centred on the panel's unscaled corner (740, 1160), pushed out by the scale.
    ExpectRect(child.ScreenRect(Vector2{1080, 1920}), 840, 1260, 200, 200);
    // Pixels are half the canvas units.
    ExpectRect(child.ScreenRect(), 420, 630, 100, 100);
    // Measured from the child's own pivot and without the panel's scale, so the width is 100 and
    // not 200.
    ExpectRect(child.rect(), -50, -50, 100, 100);
    EXPECT_EQ(child.parentRect(), &panel);
    // Null although the panel has a parent object, because the canvas object was given no
    // RectTransform.
    EXPECT_EQ(panel.parentRect(), nullptr);
}

// Without a CanvasScaler one unit is one pixel here. The pivot lands at (100, 100 + 150), and half
// of the 40-unit size taken off gives (80, 230).
TEST(RectTransform, LocalPositionAddsToTheAnchoredPosition) {
    Scene scene;
    scene.input().SetScreenSize({1080, 1920});
    GameObject& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    GameObject& marker = scene.CreateObject("marker", &canvasObj);
    auto& rt = marker.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = {100, 100};
    rt.sizeDelta = {40, 40};
    marker.transform().localPosition = {0, 150, 0};
    ExpectRect(rt.ScreenRect(), 80, 230, 40, 40);
}

struct ScaleCase {
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};
class Scaler : public ::testing::TestWithParam<ScaleCase> {};

// The screen size goes in as an argument, so the scene's own is left unset.
TEST_P(Scaler, ScaleFactorMatchesWidthHeightOrBoth) {
    Scene scene;
    GameObject& o = scene.CreateObject("Canvas");
    auto& s = o.AddComponent<CanvasScaler>();
    s.screenMatchMode = GetParam().mode;
    s.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(s.ScaleFactorFor(GetParam().screen), GetParam().expected, 1e-4f);
}

using M = CanvasScaler::ScreenMatchMode;
// The enum value indexes kModes, so the array must keep the order of ScreenMatchMode. The match
// value belongs in the name because three cases differ in nothing else, and gtest needs unique
// names.
std::string ScaleName(const ::testing::TestParamInfo<ScaleCase>& info) {
    static const char* const kModes[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
    const ScaleCase& c = info.param;
    return RingtowerTest::CaseName(std::to_string(static_cast<int>(c.screen.x)) + "x" +
                                   std::to_string(static_cast<int>(c.screen.y)) + " " +
                                   kModes[static_cast<int>(c.mode)] + " " + RingtowerTest::Number(c.match));
}

// A match of 0 takes the width ratio and 1 the height ratio; between them the blend is geometric.
// For 1080 x 2400 the ratios are 1 and 1.25, and halfway gives sqrt(1.25) = 1.118034, not 1.125.
// For 2160 x 960 they are 2 and 0.5: Expand takes the smaller, Shrink the larger.
INSTANTIATE_TEST_SUITE_P(Cases, Scaler,
                         ::testing::Values(ScaleCase{{1080, 1920}, M::MatchWidthOrHeight, 0, 1},
                                           ScaleCase{{540, 960}, M::MatchWidthOrHeight, 0.3f, 0.5f},
                                           ScaleCase{{1080, 2400}, M::MatchWidthOrHeight, 0, 1},
                                           ScaleCase{{1080, 2400}, M::MatchWidthOrHeight, 1, 1.25f},
                                           ScaleCase{{1080, 2400}, M::MatchWidthOrHeight, 0.5f, 1.118034f},
                                           ScaleCase{{2160, 960}, M::MatchWidthOrHeight, 0.5f, 1},
                                           ScaleCase{{2160, 960}, M::Expand, 0, 0.5f},
                                           ScaleCase{{2160, 960}, M::Shrink, 0, 2}),
                         ScaleName);

// The canvas takes its factor from the scaler on the same object and divides the screen by it: 800
// / 2 = 400 and 600 / 2 = 300.
TEST(CanvasScaler, ConstantPixelSizeUsesItsOwnFactor) {
    Scene scene;
    scene.input().SetScreenSize({800, 600});
    GameObject& o = scene.CreateObject("Canvas");
    auto& canvas = o.AddComponent<Canvas>();
    auto& s = o.AddComponent<CanvasScaler>();
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    EXPECT_EQ(canvas.size(), (Vector2{400, 300}));
}

}  // namespace
