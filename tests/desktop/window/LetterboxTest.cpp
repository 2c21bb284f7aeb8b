#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace {

struct FitCase {
    int windowW, windowH;
    int x, y, w, h;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsThePortraitPictureWholeAndCentred) {
    const FitCase& c = GetParam();
    Render::Letterbox box = Render::Letterbox::Fit(c.windowW, c.windowH, 540, 960);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.width, c.w);
    EXPECT_EQ(box.height, c.h);
    EXPECT_LE(box.x + box.width, c.windowW);
    EXPECT_LE(box.y + box.height, c.windowH);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(FitCase{540, 960, 0, 0, 540, 960},       // the game's own size
                                           FitCase{1080, 1920, 0, 0, 1080, 1920},   // twice as large
                                           FitCase{800, 800, 175, 0, 450, 800},     // square: bars left and right
                                           FitCase{1920, 1080, 656, 0, 608, 1080},  // landscape
                                           FitCase{540, 1200, 0, 120, 540, 960},    // taller: bars above and below
                                           FitCase{1, 1, 0, 0, 1, 1}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return std::to_string(info.param.windowW) + "x" + std::to_string(info.param.windowH);
                         });  // degenerate but drawable

TEST(Letterbox, MapsWindowPointsToGamePixelsWithTheOriginBottomLeft) {
    Render::Letterbox box = Render::Letterbox::Fit(800, 800, 540, 960);  // 450×800 at x 175
    Engine::Vector2 g;
    ASSERT_TRUE(box.WindowToGame(175, 799.9f, g));  // bottom-left corner of the picture
    EXPECT_NEAR(g.x, 0, 0.01f);
    EXPECT_NEAR(g.y, 0, 0.2f);
    ASSERT_TRUE(box.WindowToGame(400, 0.5f, g));  // top centre
    EXPECT_NEAR(g.x, 270, 0.01f);
    EXPECT_NEAR(g.y, 960, 0.7f);
    // On the bars: no point of the picture, clamped to its edge.
    EXPECT_FALSE(box.WindowToGame(100, 400, g));
    EXPECT_EQ(g.x, 0);
    EXPECT_FALSE(box.WindowToGame(700, 400, g));
    EXPECT_EQ(g.x, 540);
    // And back.
    Engine::Vector2 w = box.GameToWindow({270, 480});
    EXPECT_NEAR(w.x, 400, 0.01f);
    EXPECT_NEAR(w.y, 400, 0.01f);
}

}  // namespace
