#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/desktop/audio/SoundSynth.h"
#include "tests/support/CaseName.h"

namespace {

using Desktop::SoundSynth;
using Engine::SoundLook;

double Rms(const std::vector<float>& s, double from, double to) {
    auto a = static_cast<std::size_t>(from * SoundSynth::kRate),
         b = std::min(s.size(), static_cast<std::size_t>(to * SoundSynth::kRate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

struct ClipCase {
    const char* name;
    SoundLook look;
    int variant;
    double length;  // as the scene gives it
};

// The game's clips as its scene makes them.
const ClipCase kClips[] = {
    {"splat1", SoundLook::Splat, 1, 0.4},
    {"splat2", SoundLook::Splat, 2, 0.4},
    {"splat3", SoundLook::Splat, 3, 0.4},
    {"fire", SoundLook::Whoosh, 0, 0.5},
    {"thud", SoundLook::Thud, 0, 0.6},
    {"badHit", SoundLook::BadHit, 0, 0.7},
    {"gemCollect", SoundLook::Gem, 0, 0.5},
    {"cylinderHighlight", SoundLook::Highlight, 0, 1.0},
    {"cylinderImpact", SoundLook::Impact, 0, 1.2},
    {"levelComplete", SoundLook::Fanfare, 0, 2.0},
    {"levelComplete2", SoundLook::Sparkle, 0, 2.0},
    {"playButtonChange", SoundLook::Button, 0, 0.5},
    {"slowMoActivate", SoundLook::SlowMo, 0, 1.0},
    {"music", SoundLook::Music, 0, 32},
};

std::vector<float> Make(const ClipCase& c, double length) {
    return SoundSynth::Make(c.look, c.variant, c.name, length);
}
const ClipCase& Clip(const char* name) {
    for (const ClipCase& c : kClips)
        if (std::string(c.name) == name) return c;
    throw std::runtime_error(name);
}

class GameClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameClips, SoundForTheirWholeLengthWithoutClipping) {
    const ClipCase& c = GetParam();
    std::vector<float> s = Make(c, c.length);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::round(c.length * SoundSynth::kRate)));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(Rms(s, 0, c.length), 0.01) << c.name << " is silent";
}

INSTANTIATE_TEST_SUITE_P(EveryGameClip, GameClips, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return RingtowerTest::CaseName(info.param.name);
                         });

TEST(SoundSynth, EachClipHasASoundOfItsOwn) {
    std::set<std::vector<float>> seen;
    for (const ClipCase& c : kClips) {
        if (c.look != SoundLook::Music) {
            EXPECT_TRUE(seen.insert(Make(c, 0.5)).second) << c.name;
        }
    }
}

// The look decides the sound: a clip renamed (or named with a misleading word) sounds the same
// kind, only the grain of its noise changes.
TEST(SoundSynth, TheLookNotTheNameDecidesTheSound) {
    // "badThud" would once have become a bad hit by its word "bad"; as a thud it keeps the
    // thud's late attack.
    std::vector<float> renamed = SoundSynth::Make(SoundLook::Thud, 0, "badThud", 0.6);
    EXPECT_LT(Rms(renamed, 0, 0.19), 0.01);
    EXPECT_GT(Rms(renamed, 0.2, 0.3), 0.1);
    // The splats differ by their variant, not by digits in their names.
    EXPECT_NE(SoundSynth::Make(SoundLook::Splat, 2, "splat1", 0.4), Make(Clip("splat1"), 0.4));
}

TEST(SoundSynth, SoundsStartedPastTheirBeginningHaveTheirAttackThere) {
    // The game starts the thud 0.2 s in, the impact 0.5 s in: their hit must lie just there.
    std::vector<float> thud = Make(Clip("thud"), 0.6);
    EXPECT_LT(Rms(thud, 0, 0.19), 0.01);
    EXPECT_GT(Rms(thud, 0.2, 0.3), 0.1);
    std::vector<float> impact = Make(Clip("cylinderImpact"), 1.2);
    EXPECT_GT(Rms(impact, 0.5, 0.6), 3 * Rms(impact, 0, 0.4));
    std::vector<float> whoosh = Make(Clip("fire"), 0.5);
    EXPECT_GT(Rms(whoosh, 0.1, 0.2), Rms(whoosh, 0.35, 0.5));
}

TEST(SoundSynth, TheMusicLoopsWithoutAClick) {
    std::vector<float> m = Make(Clip("music"), 32);
    // The end runs into the start as smoothly as any two neighbouring samples do.
    float seam = std::fabs(m.back() - m.front());
    float typical = 0;
    for (std::size_t i = 1; i < m.size(); i += 97) typical = std::max(typical, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(seam, typical);
}

}  // namespace
