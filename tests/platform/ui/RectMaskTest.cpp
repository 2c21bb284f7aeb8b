#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/log/ScopedLogSink.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"

using namespace Engine;

namespace {

class Clicks : public Component, public IPointerClickHandler {
public:
    int count = 0;
    void OnPointerClick(const PointerEventData&) override { ++count; }
};

// A 540 x 960 canvas on a 1080 x 1920 screen (2 pixels per unit): a navigation bar over the top
// 88 units, drawn first, and under it a masked scrolling viewport from y 100 to 872 whose content
// holds twenty 100-unit rows and, drawn last, a masked card over the slots of rows 3 and 4 whose
// inner part reaches 100 units below the card.
struct MaskFixture : ::testing::Test {
    Scene scene;
    GameObject& canvasObj = scene.CreateObject("Canvas");
    EventSystem* events = nullptr;
    GameObject* navBar = nullptr;
    RectMask* viewportMask = nullptr;
    RectMask* cardMask = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> rows;
    GameObject* inner = nullptr;

    MaskFixture() {
        scene.input().SetScreenSize({1080, 1920});
        canvasObj.AddComponent<RectTransform>();
        canvasObj.AddComponent<Canvas>();
        canvasObj.AddComponent<CanvasScaler>().referenceResolution = {540, 960};
        events = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();

        navBar = &TopRow("NavBar", canvasObj, 0, 88);
        GameObject& viewport = scene.CreateObject("Viewport", &canvasObj);
        auto& vrt = viewport.AddComponent<RectTransform>();
        vrt.Stretch();
        vrt.sizeDelta = {0, -188};
        vrt.anchoredPosition = {0, 6};
        viewportMask = &viewport.AddComponent<RectMask>();
        scroll = &viewport.AddComponent<ScrollRect>();
        GameObject& content = scene.CreateObject("Content", &viewport);
        auto& crt = content.AddComponent<RectTransform>();
        crt.anchorMin = {0, 1};
        crt.anchorMax = {1, 1};
        crt.pivot = {0, 1};
        crt.sizeDelta = {0, 2000};
        scroll->content = &crt;
        for (int i = 0; i < 20; ++i)
            rows.push_back(&TopRow(("Row" + std::to_string(i)).c_str(), content, 100.0f * i, 100));
        GameObject& card = TopRow("Card", content, 300, 200);
        cardMask = &card.AddComponent<RectMask>();
        inner = &TopRow("Inner", card, 0, 300);
        scene.Initialise();
        scene.Step();
    }

    // An element hanging from its parent's top edge, `top` units down, with an image and clicks.
    GameObject& TopRow(const char* name, GameObject& parent, float top, float height) {
        GameObject& o = scene.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, height};
        rt.anchoredPosition = {0, -top};
        o.AddComponent<Image>();
        o.AddComponent<Clicks>();
        return o;
    }
    void ScrollTo(float offset) {
        scroll->ScrollToTop();
        scroll->ScrollBy(offset);
    }
    // What a press at a canvas point reaches.
    std::string HitAt(float x, float y) {
        GameObject* hit = events->RaycastAt({x * 2, y * 2});
        return hit ? hit->name() : "nothing";
    }
};

TEST_F(MaskFixture, TheClipIsTheOverlapOfTheMasksAboveWhereverTheContentIsScrolled) {
    const Vector2 canvas{540, 960};
    EXPECT_EQ(RectMask::ClipFor(*navBar, canvas), std::nullopt);
    EXPECT_EQ(RectMask::ClipFor(*rows[0], canvas), (Rect{0, 100, 540, 772}));
    // Scrolled by 150 the card (y 522..722) lies wholly in the viewport.
    ScrollTo(150);
    EXPECT_EQ(RectMask::ClipFor(*inner, canvas), (Rect{0, 522, 540, 200}));
    // By 450 it spans 822..1022: only its lowest 50 units are left by the viewport.
    ScrollTo(450);
    EXPECT_EQ(RectMask::ClipFor(*inner, canvas), (Rect{0, 822, 540, 50}));
    EXPECT_EQ(cardMask->ClipRect(canvas), (Rect{0, 822, 540, 50}));
    viewportMask->SetEnabled(false);
    EXPECT_EQ(RectMask::ClipFor(*inner, canvas), (Rect{0, 822, 540, 200}));
    cardMask->SetEnabled(false);
    EXPECT_EQ(RectMask::ClipFor(*inner, canvas), std::nullopt);
    // Scrolled past the end of the viewport the card's clip is empty.
    viewportMask->SetEnabled(true);
    cardMask->SetEnabled(true);
    ScrollTo(1300);
    EXPECT_TRUE(RectMask::ClipFor(*inner, canvas)->empty());
}

TEST_F(MaskFixture, PressesReachOnlyWhatTheMasksLetThrough) {
    // Scrolled by 450: row 4 and the card lie under the navigation bar, the inner part reaches
    // down to 722, row 12 reaches below the viewport's bottom edge (100).
    ScrollTo(450);
    struct Case {
        float y;
        const char* masked;    // both masks on
        const char* outerOff;  // the viewport's mask off
        const char* bothOff;   // no mask
    } cases[] = {
        {900, "NavBar", "Inner", "Inner"},
        {850, "Inner", "Inner", "Inner"},
        {780, "Row5", "Row5", "Inner"},
        {50, "nothing", "Row12", "Row12"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(270, c.y), c.masked) << c.y;
    viewportMask->SetEnabled(false);
    for (const Case& c : cases) EXPECT_EQ(HitAt(270, c.y), c.outerOff) << c.y;
    cardMask->SetEnabled(false);
    for (const Case& c : cases) EXPECT_EQ(HitAt(270, c.y), c.bothOff) << c.y;
}

TEST_F(MaskFixture, AButtonScrolledUnderTheBarCannotBeClickedThroughIt) {
    // Row 0 spans 892..992, its centre under the bar; row 1 spans 792..892, inside.
    ScrollTo(120);
    scene.input().SetPointer(true, {540, 1884});
    scene.Step();
    scene.input().SetPointer(false, {540, 1884});
    scene.Step();
    EXPECT_EQ(navBar->GetComponent<Clicks>()->count, 1);
    EXPECT_EQ(rows[0]->GetComponent<Clicks>()->count, 0);

    std::vector<std::string> warnings;
    {
        ScopedLogSink sink([&](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
        EXPECT_FALSE(events->Click(*rows[0]));
        EXPECT_TRUE(events->Click(*rows[1]));
    }
    EXPECT_EQ(rows[0]->GetComponent<Clicks>()->count, 0);
    EXPECT_EQ(rows[1]->GetComponent<Clicks>()->count, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Row0'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("mask"), std::string::npos) << warnings[0];
}

}  // namespace
