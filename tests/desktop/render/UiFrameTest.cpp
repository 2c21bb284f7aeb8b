/*
 * Works out the screen rectangle of a deeply nested element in two ways, by the renderer's chain
 * of frames and by the element's own ScreenRect, and expects the same result. The hierarchy mixes
 * stretched anchors, pivots, offsets and scales so that a difference in handling any of them moves
 * or resizes one of the rectangles.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/render/UiRenderer.h"

namespace {

// The window must draw an element exactly where the event system looks for it, or presses
// miss what a player sees.
TEST(UiFrame, ElementsAreDrawnWhereTheyTakePresses) {
    Engine::Scene scene;
    Engine::GameObject& canvasObj = scene.CreateObject("Canvas");
    auto& canvas = canvasObj.AddComponent<Engine::Canvas>();
    canvasObj.AddComponent<Engine::CanvasScaler>();
    auto make = [&](Engine::GameObject& parent, Engine::Vector2 aMin, Engine::Vector2 aMax, Engine::Vector2 pos,
                    Engine::Vector2 size, Engine::Vector2 pivot, Engine::Vector3 scale) -> Engine::RectTransform& {
        Engine::GameObject& o = scene.CreateObject("E", &parent);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(aMin, aMax);
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        rt.pivot = pivot;
        o.transform().localScale = scale;
        return rt;
    };
    // A strip moved to its second page, a scaled pop-up inside, a button in its corner.
    auto& strip = make(canvasObj, {-1, 0}, {3, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1, 1});
    auto& popup =
        make(strip.gameObject(), {0.3f, 0.25f}, {0.45f, 0.75f}, {20, -40}, {-100, 0}, {0.5f, 0.5f}, {0.8f, 1.2f, 1});
    // Scales multiply down the chain: 100 by 80 becomes 100 * 0.8 * 1.5 = 120 by 80 * 1.2 * 1.5 =
    // 144.
    auto& button = make(popup.gameObject(), {1, 0}, {1, 0}, {-60, 50}, {100, 80}, {1, 0}, {1.5f, 1.5f, 1});
    button.gameObject().transform().localPosition = {5, 7, 0};
    scene.Initialise();

    // One canvas size, read after Initialise, serves both calculations.
    Engine::Vector2 size = canvas.size();
    Render::UiRenderer::Frame root;
    root.rect = {0, 0, size.x, size.y};
    // Each Child builds on the frame before it, so the calls must follow the hierarchy from the
    // canvas down.
    Render::UiRenderer::Frame f = root.Child(strip).Child(popup).Child(button);
    Engine::Rect mine = f.Screen();
    Engine::Rect theirs = button.ScreenRect(size);
    EXPECT_NEAR(mine.x, theirs.x, 1e-3f);
    EXPECT_NEAR(mine.y, theirs.y, 1e-3f);
    EXPECT_NEAR(mine.width, theirs.width, 1e-3f);
    EXPECT_NEAR(mine.height, theirs.height, 1e-3f);
}

}  // namespace
