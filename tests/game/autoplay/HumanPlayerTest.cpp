// The human player model: taps through the real pointer with a hand error of the configured spread,
// never faster than the reaction floor, and the same taps again from the same seed.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/autoplay/AutoplayRunner.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameSceneFixture.h"

namespace {

using namespace Ringtower;

struct HumanRun {
    std::vector<AutoplayGame> games;
    std::uint64_t taps = 0;
    double meanError = 0;
    double spread = 0;
    double shortestGap = 1e9;
};

// Plays `games` games as the human model, each in a fresh scene as a balance run does, and pools the
// taps' timing errors.
HumanRun PlayAsHuman(std::uint64_t seed, double noiseMs, int games) {
    HumanRun run;
    double sum = 0, squares = 0;
    for (int g = 0; g < games; ++g) {
        RingtowerTest::TempDir data;
        GameSceneOptions options;
        options.seed = seed + static_cast<std::uint64_t>(g);
        options.contentDir = RINGTOWER_TEST_CONTENT_DIR;
        options.dataDir = data.path();
        GameScene scene(options);
        AutoplayOptions human;
        human.player = PlayerModel::Human;
        human.timingNoiseMs = noiseMs;
        human.seed = options.seed;
        const OneGameResult r = PlayOneGame(scene, human, 60 * 600);
        EXPECT_TRUE(r.finished);
        run.games.push_back(r.game);
        const double n = static_cast<double>(r.taps);
        run.taps += r.taps;
        sum += n * r.meanTapError;
        squares += (n > 1 ? (n - 1) * r.tapErrorSpread * r.tapErrorSpread : 0) + n * r.meanTapError * r.meanTapError;
        if (r.taps > 1) run.shortestGap = std::min(run.shortestGap, r.shortestTapGap);
    }
    const double n = static_cast<double>(run.taps);
    run.meanError = sum / n;
    run.spread = std::sqrt((squares - n * run.meanError * run.meanError) / (n - 1));
    return run;
}

TEST(HumanPlayer, TheHandErrorHasTheConfiguredSpreadAndNoTapComesFasterThanTheFloor) {
    const HumanRun run = PlayAsHuman(7, 40, 30);
    ASSERT_GE(run.taps, 300u);
    // Taps fall on whole frames, which adds a uniform sixtieth of a second: sqrt(40² + 16.7²/12) ≈ 40.3 ms.
    EXPECT_NEAR(run.spread * 1000, 40.3, 4.0);
    EXPECT_NEAR(run.meanError * 1000, 0, 6.0);
    EXPECT_GE(run.shortestGap, 0.15 - 1e-6);

    const HumanRun steady = PlayAsHuman(7, 0, 4);
    EXPECT_LT(steady.spread * 1000, 6.0);  // only the frames' rounding is left
}

TEST(HumanPlayer, TheSameSeedPlaysTheSameGames) {
    const HumanRun a = PlayAsHuman(11, 40, 5);
    const HumanRun b = PlayAsHuman(11, 40, 5);
    ASSERT_EQ(a.games.size(), b.games.size());
    for (std::size_t i = 0; i < a.games.size(); ++i) {
        EXPECT_EQ(a.games[i].shots, b.games[i].shots) << "game " << i;
        EXPECT_EQ(a.games[i].badHits, b.games[i].badHits) << "game " << i;
        EXPECT_EQ(a.games[i].frames, b.games[i].frames) << "game " << i;
    }
    EXPECT_EQ(a.taps, b.taps);
    EXPECT_EQ(a.meanError, b.meanError);

    const HumanRun other = PlayAsHuman(12, 40, 5);
    EXPECT_NE(a.meanError, other.meanError);
}

}  // namespace
