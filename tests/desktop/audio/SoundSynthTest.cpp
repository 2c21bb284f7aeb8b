#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/desktop/audio/SoundSynth.h"

namespace {

using Desktop::SoundSynth;

double Rms(const std::vector<float>& s, double from, double to) {
    auto a = static_cast<std::size_t>(from * SoundSynth::kRate),
         b = std::min(s.size(), static_cast<std::size_t>(to * SoundSynth::kRate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

struct ClipCase {
    const char* name;
    double length;  // as the scene gives it
};

class GameClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameClips, SoundForTheirWholeLengthWithoutClipping) {
    const ClipCase& c = GetParam();
    std::vector<float> s = SoundSynth::Make(c.name, c.length);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::round(c.length * SoundSynth::kRate)));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(Rms(s, 0, c.length), 0.01) << c.name << " is silent";
}

INSTANTIATE_TEST_SUITE_P(EveryNamedClip, GameClips,
                         ::testing::Values(ClipCase{"splat1", 0.4}, ClipCase{"splat2", 0.4}, ClipCase{"splat3", 0.4},
                                           ClipCase{"fire", 0.5}, ClipCase{"thud", 0.6}, ClipCase{"badHit", 0.7},
                                           ClipCase{"gemCollect", 0.5}, ClipCase{"cylinderHighlight", 1.0},
                                           ClipCase{"cylinderImpact", 1.2}, ClipCase{"levelComplete", 2.0},
                                           ClipCase{"levelComplete2", 2.0}, ClipCase{"playButtonChange", 0.5},
                                           ClipCase{"slowMoActivate", 1.0}, ClipCase{"music", 32}));

TEST(SoundSynth, EachClipHasASoundOfItsOwn) {
    std::set<std::vector<float>> seen;
    for (const char* n : {"splat1", "splat2", "fire", "thud", "badHit", "gemCollect", "cylinderHighlight",
                          "cylinderImpact", "levelComplete", "levelComplete2", "playButtonChange", "slowMoActivate"})
        EXPECT_TRUE(seen.insert(SoundSynth::Make(n, 0.5)).second) << n;
}

TEST(SoundSynth, SoundsStartedPastTheirBeginningHaveTheirAttackThere) {
    // The game starts the thud 0.2 s in, the impact 0.5 s in: their hit must lie just there.
    std::vector<float> thud = SoundSynth::Make("thud", 0.6);
    EXPECT_LT(Rms(thud, 0, 0.19), 0.01);
    EXPECT_GT(Rms(thud, 0.2, 0.3), 0.1);
    std::vector<float> impact = SoundSynth::Make("cylinderImpact", 1.2);
    EXPECT_GT(Rms(impact, 0.5, 0.6), 3 * Rms(impact, 0, 0.4));
    std::vector<float> whoosh = SoundSynth::Make("fire", 0.5);
    EXPECT_GT(Rms(whoosh, 0.1, 0.2), Rms(whoosh, 0.35, 0.5));
}

TEST(SoundSynth, TheMusicLoopsWithoutAClick) {
    std::vector<float> m = SoundSynth::Make("music", 32);
    // The end runs into the start as smoothly as any two neighbouring samples do.
    float seam = std::fabs(m.back() - m.front());
    float typical = 0;
    for (std::size_t i = 1; i < m.size(); i += 97) typical = std::max(typical, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(seam, typical);
}

}  // namespace
