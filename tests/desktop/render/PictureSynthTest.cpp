/*
 * Draws the game's pictures from a look, a name and optional colours, and checks the pixels that
 * come out. Pic describes a picture, PictureSynth::Make turns it into RGBA bytes, and AlphaCount
 * measures how much of it is solid. Backdrops must be opaque and differ from one another, symbols
 * must be white shapes on clear ground within a range of cover, and fog must thicken downwards.
 * Whole pixel buffers are compared to tell whether two pictures are the same.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/render/PictureSynth.h"
#include "tests/support/CaseName.h"

namespace {

using Engine::PictureLook;
using Render::PictureSynth;
using Render::Pixels;

Engine::Picture Pic(const char* name, PictureLook look, std::vector<Engine::Color> colours = {}) {
    Engine::Picture p;
    p.name = name;
    p.look = look;
    p.colours = std::move(colours);
    return p;
}

// Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4.
int AlphaCount(const Pixels& p, int min) {
    int n = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] >= min) ++n;
    return n;
}

TEST(PictureSynth, BackgroundsAreOpaqueAndEachSkinHasItsOwn) {
    // Holds every backdrop's pixels so far; an insert that adds nothing means two came out
    // identical. The last two backdrops have no colours and differ in name only, so for
    // backgrounds the name must still make a difference.
    std::set<std::vector<std::uint8_t>> seen;
    const Engine::Picture backdrops[] = {
        Pic("backgrounds/classic", PictureLook::Background, {{0.2f, 0.3f, 0.5f, 1}, {1, 0.8f, 0.9f, 1}}),
        Pic("backgrounds/ocean", PictureLook::Background, {{0, 0.15f, 0.35f, 1}, {0.6f, 0.9f, 0.95f, 1}}),
        Pic("backgrounds/neon", PictureLook::Background), Pic("backgrounds/somewhere_new", PictureLook::Background)};
    for (const Engine::Picture& b : backdrops) {
        Pixels p = PictureSynth::Make(b);
        ASSERT_GT(p.width, 0);
        EXPECT_EQ(AlphaCount(p, 255), p.width * p.height) << b.name;
        EXPECT_TRUE(seen.insert(p.rgba).second) << b.name << " looks like another backdrop";
    }
    // Its own colours run from the top to the bottom.
    Pixels classic = PictureSynth::Make(backdrops[0]);
    // Compares red, the first byte: the top colour has 0.2 of it and the bottom one 1.
    EXPECT_LT(classic.at(0, 0)[0], classic.at(0, classic.height - 1)[0]);
    // Given a skin's colours, the backdrop follows them.
    Pixels red = PictureSynth::Make(backdrops[0], {{1, 0, 0, 1}, {1, 0.5f, 0.5f, 1}});
    // The second argument takes the place of the picture's own colours; the picture itself is
    // unchanged.
    EXPECT_NE(red.rgba, classic.rgba);
}

// The limits are wide enough to let a shape be redrawn a little, but an empty picture or a filled
// block falls outside the range of every symbol except the panel.
struct SymbolCase {
    const char* name;
    PictureLook look;
    int minCover, maxCover;  // percent of the picture that is solid
};

class Symbols : public ::testing::TestWithParam<SymbolCase> {};

// Symbols are white shapes on clear ground, so an image's colour tints them; each has a shape of
// its own rather than the panel every unknown name gets.
TEST_P(Symbols, AreWhiteShapesOfTheirOwn) {
    const SymbolCase& c = GetParam();
    Pixels p = PictureSynth::Make(Pic(c.name, c.look));
    // Counts alpha from 200 up, so faint edge pixels are left out. The division drops the
    // fraction: 2000 solid pixels of 64 x 64 give 48 percent.
    int solid = AlphaCount(p, 200) * 100 / (p.width * p.height);
    EXPECT_GE(solid, c.minCover) << c.name;
    EXPECT_LE(solid, c.maxCover) << c.name;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        // Only fully opaque pixels are held to this; a tint multiplies the picture's colour, so a
        // darker pixel would come out darker than the tint.
        if (p.rgba[i + 3] == 255) {
            ASSERT_EQ(p.rgba[i], 255) << c.name;
        }
    }
    // The panel is what the others are compared with, so it is left out itself.
    if (std::string(c.name) != "ui/panel") {
        EXPECT_NE(p.rgba, PictureSynth::Make(Pic("ui/panel", PictureLook::Panel)).rgba) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game, Symbols,
    ::testing::Values(
        SymbolCase{"ui/panel", PictureLook::Panel, 90, 100}, SymbolCase{"ui/star", PictureLook::Star, 20, 45},
        SymbolCase{"ui/lock", PictureLook::Lock, 20, 45}, SymbolCase{"ui/tick", PictureLook::Tick, 8, 30},
        SymbolCase{"ui/heart", PictureLook::Heart, 25, 65}, SymbolCase{"ui/gem", PictureLook::Gem, 30, 60},
        SymbolCase{"ui/chest", PictureLook::Chest, 40, 75}, SymbolCase{"ui/circle", PictureLook::Circle, 60, 70},
        SymbolCase{"paintball_empty", PictureLook::EmptyCircle, 15, 35},
        SymbolCase{"ui/pause", PictureLook::Pause, 20, 35}, SymbolCase{"powerup_slowmo", PictureLook::Clock, 15, 40},
        SymbolCase{"powerup_rapidfire", PictureLook::Bolt, 10, 45}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return RingtowerTest::CaseName(info.param.name); });

// A second set of cases for the same test; the prefix must differ from the first one's, since it
// is part of the test's full name.
INSTANTIATE_TEST_SUITE_P(Centre, Symbols,
                         ::testing::Values(SymbolCase{"icon_add", PictureLook::Plus, 40, 60},
                                           SymbolCase{"icon_minus", PictureLook::Minus, 50, 66},
                                           SymbolCase{"icon_bird", PictureLook::Bubble, 30, 60},
                                           SymbolCase{"icon_friends", PictureLook::People, 20, 50},
                                           SymbolCase{"icon_back", PictureLook::Arrow, 15, 40}),
                         [](const ::testing::TestParamInfo<SymbolCase>& info) {
                             return RingtowerTest::CaseName(info.param.name);
                         });

// A rename cannot change what is drawn: the look decides, whatever words the name holds.
TEST(PictureSynth, TheLookNotTheNameDecidesTheShape) {
    // Each pair has the same look and different names, the first name holding a word that suits
    // another shape. Equal bytes show that the name had no say.
    EXPECT_EQ(PictureSynth::Make(Pic("ui/timeout_panel", PictureLook::Star)).rgba,
              PictureSynth::Make(Pic("ui/star", PictureLook::Star)).rgba);
    EXPECT_EQ(PictureSynth::Make(Pic("ui/heart_glow", PictureLook::Panel)).rgba,
              PictureSynth::Make(Pic("ui/panel", PictureLook::Panel)).rgba);
}

// A border above zero marks a picture whose edges are kept apart when it is stretched; zero means
// that the whole picture is scaled.
TEST(PictureSynth, PanelsKeepTheirCornersWhenStretchedAndSymbolsDoNot) {
    EXPECT_GT(PictureSynth::SliceBorder(PictureLook::Panel), 0);
    for (PictureLook look : {PictureLook::Heart, PictureLook::Background, PictureLook::Fog, PictureLook::Glow})
        EXPECT_EQ(PictureSynth::SliceBorder(look), 0);
}

// Row 0 is the top. The fog is still fully clear a third of the way down, and the bottom row must
// exceed 180 of 255.
TEST(PictureSynth, TheFogIsClearAboveAndThickBelow) {
    Pixels p = PictureSynth::Make(Pic("ui/fog_gradient", PictureLook::Fog));
    EXPECT_EQ(p.at(0, 0)[3], 0);
    EXPECT_EQ(p.at(0, p.height / 3)[3], 0);
    EXPECT_GT(p.at(0, p.height - 1)[3], 180);
}

}  // namespace
