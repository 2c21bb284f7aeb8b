#include <set>

#include <gtest/gtest.h>

#include "platform/desktop/render/PictureSynth.h"

namespace {

using Desktop::PictureSynth;
using Desktop::Pixels;

int AlphaCount(const Pixels& p, int min) {
    int n = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] >= min) ++n;
    return n;
}

TEST(PictureSynth, BackgroundsAreOpaqueAndEachSkinHasItsOwn) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const char* name :
         {"backgrounds/classic", "backgrounds/ocean", "backgrounds/neon", "backgrounds/somewhere_new"}) {
        Pixels p = PictureSynth::Make(name);
        ASSERT_GT(p.width, 0);
        EXPECT_EQ(AlphaCount(p, 255), p.width * p.height) << name;
        EXPECT_TRUE(seen.insert(p.rgba).second) << name << " looks like another backdrop";
    }
    // Given a skin's colours, the backdrop follows them.
    Pixels red = PictureSynth::Make("backgrounds/classic", {{1, 0, 0, 1}, {1, 0.5f, 0.5f, 1}});
    EXPECT_NE(red.rgba, PictureSynth::Make("backgrounds/classic").rgba);
}

struct SymbolCase {
    const char* name;
    int minCover, maxCover;  // percent of the picture that is solid
};

class Symbols : public ::testing::TestWithParam<SymbolCase> {};

// Symbols are white shapes on clear ground, so an image's colour tints them; each has a shape of
// its own rather than the panel every unknown name gets.
TEST_P(Symbols, AreWhiteShapesOfTheirOwn) {
    const SymbolCase& c = GetParam();
    Pixels p = PictureSynth::Make(c.name);
    int solid = AlphaCount(p, 200) * 100 / (p.width * p.height);
    EXPECT_GE(solid, c.minCover) << c.name;
    EXPECT_LE(solid, c.maxCover) << c.name;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        if (p.rgba[i + 3] == 255) {
            ASSERT_EQ(p.rgba[i], 255) << c.name;
        }
    }
    if (std::string(c.name) != "ui/panel") {
        EXPECT_NE(p.rgba, PictureSynth::Make("ui/panel").rgba) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Game, Symbols,
                         ::testing::Values(SymbolCase{"ui/panel", 90, 100}, SymbolCase{"ui/star", 20, 45},
                                           SymbolCase{"ui/lock", 20, 45}, SymbolCase{"ui/tick", 8, 30},
                                           SymbolCase{"ui/heart", 25, 65}, SymbolCase{"ui/gem", 30, 60},
                                           SymbolCase{"ui/chest", 40, 75}, SymbolCase{"ui/circle", 60, 70},
                                           SymbolCase{"paintball_empty", 15, 35}, SymbolCase{"ui/pause", 20, 35},
                                           SymbolCase{"powerup_slowmo", 15, 40},
                                           SymbolCase{"powerup_rapidfire", 10, 45}));

TEST(PictureSynth, PanelsKeepTheirCornersWhenStretchedAndSymbolsDoNot) {
    EXPECT_GT(PictureSynth::SliceBorder("ui/button"), 0);
    EXPECT_GT(PictureSynth::SliceBorder("ui/heart_panel"), 0);
    EXPECT_EQ(PictureSynth::SliceBorder("ui/heart"), 0);
    EXPECT_EQ(PictureSynth::SliceBorder("backgrounds/ocean"), 0);
    EXPECT_EQ(PictureSynth::SliceBorder("ui/fog_gradient"), 0);
}

TEST(PictureSynth, TheFogIsClearAboveAndThickBelow) {
    Pixels p = PictureSynth::Make("ui/fog_gradient");
    EXPECT_EQ(p.at(0, 0)[3], 0);
    EXPECT_EQ(p.at(0, p.height / 3)[3], 0);
    EXPECT_GT(p.at(0, p.height - 1)[3], 180);
}

}  // namespace
