#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"

namespace Engine {
namespace {

// Sets its row's height when it starts, as an element applies its theme at start.
class Themed : public Component, public IPointerClickHandler {
public:
    explicit Themed(std::vector<std::string>& clicks) : clicks_(clicks) {}
    float height = 100;
    void OnPointerClick(const PointerEventData&) override { clicks_.push_back(gameObject().name()); }

protected:
    void Start() override { GetComponent<LayoutElement>()->preferredHeight = height; }

private:
    std::vector<std::string>& clicks_;
};

// Builds a view of rows under the page in its Update when asked, as a reply handled in a frame
// builds a list; it runs before the event system in each frame.
class Builder : public Component {
public:
    std::function<void()> build;

protected:
    void Update() override {
        if (build) std::exchange(build, nullptr)();
    }
};

// A 540 x 960 canvas with a scrolling page that stacks views, each as tall as its rows: the help
// centre's panel.
class LayoutPassTest : public ::testing::Test {
protected:
    LayoutPassTest() {
        scene_.input().SetScreenSize({540, 960});
        builder_ = &scene_.CreateObject("Builder").AddComponent<Builder>();
        GameObject& canvas = scene_.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        scene_.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& area = scene_.CreateObject("Area", &canvas);
        area.AddComponent<RectTransform>().Stretch();
        scroll_ = &area.AddComponent<ScrollRect>();
        page_ = &Column(scene_.CreateObject("Page", &area));
        scroll_->content = page_;
        scene_.Initialise();
        scene_.Step();
    }

    // Hangs from the top of its parent, spans its width, stacks its children and fits them.
    RectTransform& Column(GameObject& object) {
        auto& rt = object.AddComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.pivot = {0, 1};
        rt.sizeDelta = {0, 0};
        auto& group = object.AddComponent<LayoutGroup>();
        group.childControlWidth = true;
        group.childControlHeight = false;
        group.childForceExpandHeight = false;
        group.spacing = 10;
        object.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        return rt;
    }
    // A view of rows of the given heights, set at once or only when the rows start.
    GameObject& View(const std::vector<float>& heights, bool setAtStart = true) {
        GameObject& view = scene_.CreateObject("View", &page_->gameObject());
        Column(view);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            GameObject& row = scene_.CreateObject("row" + std::to_string(i), &view);
            // A fresh element sits at its parent's centre until it is laid out.
            row.AddComponent<RectTransform>().sizeDelta = {100, 100};
            row.AddComponent<Image>();
            row.AddComponent<LayoutElement>().preferredHeight = setAtStart ? 0 : heights[i];
            auto& fitter = row.AddComponent<ContentSizeFitter>();
            fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            row.AddComponent<Themed>(clicks_).height = heights[i];
        }
        return view;
    }
    // Each shown row's top and height, in canvas units down from the top of the screen.
    std::vector<std::pair<float, float>> Rows(const GameObject& view) {
        std::vector<std::pair<float, float>> out;
        for (const Transform* t : view.transform().children())
            if (t->gameObject().activeSelf()) {
                const Rect r = t->gameObject().GetComponent<RectTransform>()->ScreenRect({540, 960});
                out.push_back({960 - r.yMax(), r.height});
            }
        return out;
    }
    void Tap(Vector2 at) {
        scene_.input().SetPointer(true, at);
        scene_.Step();
        scene_.input().SetPointer(false, at);
        scene_.Step();
    }

    Scene scene_;
    Builder* builder_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    RectTransform* page_ = nullptr;
    std::vector<std::string> clicks_;
};

using Stack = std::vector<std::pair<float, float>>;

TEST_F(LayoutPassTest, WhatAFrameBuildsIsStartedAndLaidOutByTheEndOfThatFrame) {
    GameObject* view = nullptr;
    builder_->build = [&] { view = &View({40, 60, 80}); };
    scene_.Step();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Rows(*view), (Stack{{0, 40}, {50, 60}, {120, 80}}));
    EXPECT_FLOAT_EQ(view->GetComponent<RectTransform>()->rect().height, 200);
    EXPECT_FLOAT_EQ(page_->rect().height, 200);
    EXPECT_FLOAT_EQ(view->GetComponent<RectTransform>()->rect().width, 540);
}

TEST_F(LayoutPassTest, APressHitsTheRowDrawnThereInTheFrameAfterTheRowsWereBuilt) {
    // Row 1 spans 50..110 from the top once laid out; unlaid, every row would sit at the page's top.
    builder_->build = [&] { View({40, 60, 80}); };
    scene_.Step();
    Tap({270, 960 - 80});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"row1"}));
}

TEST_F(LayoutPassTest, APressInTheFrameThatBuiltTheRowsHitsThemWhereTheyWillBeDrawn) {
    // The event system runs after the builder in each frame: the press meets the new rows.
    GameObject& first = View({40, 60, 80}, false);
    scene_.Step();
    builder_->build = [&] { View({30}, false); };
    Tap({270, 960 - 225});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"row0"}));
    EXPECT_EQ(&page_->transform().GetChild(0)->gameObject(), &first);
}

TEST_F(LayoutPassTest, AChangeRestacksTheRowsInTheFrameItIsMadeIn) {
    struct Case {
        const char* what;
        std::function<void(GameObject& view)> change;
        Stack rows;
        float pageHeight;
    } cases[] = {
        {"a row hidden",
         [](GameObject& v) { v.transform().GetChild(0)->gameObject().SetActive(false); },
         {{0, 60}, {70, 80}},
         150},
        {"a row destroyed",
         [&](GameObject& v) { scene_.Destroy(v.transform().GetChild(1)->gameObject()); },
         {{0, 40}, {50, 80}},
         130},
        {"a row moved to the front",
         [](GameObject& v) { v.transform().GetChild(2)->SetSiblingIndex(0); },
         {{0, 80}, {90, 40}, {140, 60}},
         200},
        {"a row grown by hand",
         [](GameObject& v) {
             auto* element = v.transform().GetChild(0)->gameObject().GetComponent<LayoutElement>();
             element->preferredHeight = 140;
             element->SetLayoutDirty();
         },
         {{0, 140}, {150, 60}, {220, 80}},
         300},
        {"a row added",
         [&](GameObject& v) {
             GameObject& row = scene_.CreateObject("added", &v);
             row.AddComponent<RectTransform>().sizeDelta = {0, 20};
             row.AddComponent<LayoutElement>().preferredHeight = 20;
         },
         {{0, 40}, {50, 60}, {120, 80}, {210, 20}},
         230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Transform* t : page_->transform().children()) scene_.Destroy(t->gameObject());
        GameObject& view = View({40, 60, 80});
        scene_.Step();
        ASSERT_EQ(Rows(view), (Stack{{0, 40}, {50, 60}, {120, 80}}));
        c.change(view);
        scene_.Step();
        EXPECT_EQ(Rows(view), c.rows);
        EXPECT_FLOAT_EQ(page_->rect().height, c.pageHeight);
    }
}

TEST_F(LayoutPassTest, ALabelsNewTextAndANewScreenSizeAreLaidOutAtOnce) {
    GameObject& view = View({});
    GameObject& holder = scene_.CreateObject("Holder", &view);
    holder.AddComponent<RectTransform>();
    GameObject& labelObject = scene_.CreateObject("Label", &holder);
    labelObject.AddComponent<RectTransform>().Stretch();
    Text& label = labelObject.AddComponent<Text>();
    label.fontSize = 20;
    scene_.Step();
    EXPECT_FLOAT_EQ(page_->rect().height, 0);
    // The headless estimate: glyphs of 10 units, so 54 to a line of 540 units, and lines of 26.
    label.SetText(std::string(60, 'x'));
    scene_.Step();
    EXPECT_FLOAT_EQ(page_->rect().height, 52);
    scene_.input().SetScreenSize({1080, 960});
    scene_.Step();
    EXPECT_FLOAT_EQ(view.GetComponent<RectTransform>()->rect().width, 1080);
    EXPECT_FLOAT_EQ(page_->rect().height, 26);
}

}  // namespace
}  // namespace Engine
