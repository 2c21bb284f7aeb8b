/*
 * Checks that a label's height, asked for in canvas units, is measured with the real font at the
 * pixel size it is drawn at and then turned back into units. The same label is measured through
 * the measurer and directly through the text cache, and the two must agree. For a width too small
 * for one glyph the measurer must give the headless estimate and leave the cache alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/render/SdlRenderDevice.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/EstimatedTextMeasurer.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/TextCache.h"
#include "tests/desktop/support/SoftwareTarget.h"

namespace {

TEST(FontTextMeasurer, MeasuresInCanvasUnitsAtTheDrawnPixelSizeAndSkipsWidthsNarrowerThanAGlyph) {
    DesktopTest::SoftwareTarget screen(64, 64, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_TRUE(screen.ok());
    SDL_Renderer* renderer = screen.renderer();
    Desktop::SdlRenderDevice device(renderer);
    {
        Render::TextCache cache(&device, DesktopTest::kLabelFont);
        if (!cache.ready()) GTEST_SKIP() << "the CJK font is not installed";
        Engine::Scene scene;
        auto& label = scene.CreateObject("Label").AddComponent<Engine::Text>();
        label.fontSize = 40;
        label.SetText("a body long enough to take several lines at this width, or so we hope");
        Render::FontTextMeasurer measurer(cache);
        // Half a pixel per canvas unit, and a window twice the game's size: 1 pixel per unit
        // across, 1.5 down (a label stretched to 1.5 of its height).
        measurer.SetView(2, 1);
        const float height = measurer.Height(label, 600, {0.5f, 0.75f});
        // The same measurement by hand: 600 units are 600 pixels across at scale 1, and the font
        // of 40 units is 40 x 1.5 = 60 pixels high.
        const int pixels = cache.Height(label, Render::TextCache::StyleFor(label, 600, 0, 1.5f), 1);
        EXPECT_GT(pixels, 60 * 2) << "a 60-pixel font wraps to several lines at 600 pixels";
        // Only the vertical scale turns the height back: 180 pixels would be 120 units.
        EXPECT_FLOAT_EQ(height, static_cast<float>(pixels) / 1.5f);

        // The count is taken before the narrow request, so an unchanged count afterwards proves
        // that no text was measured by the cache. 20 units are 20 pixels here, against a 60-pixel
        // font.
        const std::uint64_t rasterised = cache.measured();
        Engine::EstimatedTextMeasurer estimate;
        EXPECT_FLOAT_EQ(measurer.Height(label, 20, {0.5f, 0.75f}), estimate.Height(label, 20, {0.5f, 0.75f}));
        EXPECT_EQ(cache.measured(), rasterised);
    }
}

}  // namespace
