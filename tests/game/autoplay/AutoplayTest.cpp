#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/autoplay/AutoplayRunner.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Levels.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/log/ScopedLogSink.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using namespace Ringtower;

class AutoplayTest : public RingtowerTest::PlayFixture {
protected:
    Engine::ScopedLogSink sink_{[this](Engine::Log::Level level, std::string_view line) {
        if (level >= Engine::Log::Level::Warning) warnings.emplace_back(line);
    }};

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    std::vector<std::string> warnings;
    Engine::Log::Sink previous_;
};

TEST_F(AutoplayTest, WithoutMissesItWinsTheLevelsAskedForOneLinePerGame) {
    std::ostringstream out;
    AutoplaySummary s = RunAutoplay(*game, {4, 0.0, 60 * 60 * 20}, out);
    EXPECT_TRUE(s.reachedLevels);
    EXPECT_EQ(s.won, 4);
    EXPECT_EQ(Levels::Manager->CurrentLevel, 4);
    EXPECT_EQ(s.badHits, 0u);

    const std::vector<std::string> lines = Lines(out.str());
    // Four games give five lines, the last one the summary. ASSERT ends the test here on a wrong
    // count, before lines[1] could be read past the end.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(s.games + 1));
    EXPECT_EQ(lines[0].rfind("level 1: won, rings 3/3, shots ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2: won, rings 4/4, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind("autoplay: 4 games, 4 won, 0 lost, ", 0), 0u) << lines.back();
    // The streamed front() is evaluated only when the check fails, so an empty list is not
    // touched.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Boss levels far down the road spin their multiplied speeds; each must still be winnable.
TEST_F(AutoplayTest, FarBossLevelsCanBeWon) {
    for (int level : {779, 939, 3999}) {
        BuildFresh();
        // The index counts from 0: 779 is the level shown as 780, hence the level + 1 in the
        // messages.
        BeforeFirstLevel([&] { LevelState().SetLevel(level); });
        std::ostringstream out;
        AutoplayOptions options;
        options.levels = 1;
        options.maxFrames = 60 * 60 * 10;
        AutoplaySummary s = RunAutoplay(*game, options, out);
        EXPECT_EQ(s.won, 1) << "level " << level + 1 << "\n" << out.str();
        EXPECT_EQ(s.lost, 0) << "level " << level + 1;
    }
}

// The shipped content over the whole range of levels: each sampled level, ordinary or boss, is
// won by a bot that never misses within three minutes of game time (a stopped tower, a level of a
// hundred rings or a boss too fast to hit would fail here).
TEST_F(AutoplayTest, FarLevelsOfTheShippedContentAreWonWithinThreeMinutes) {
    constexpr std::int64_t kThreeMinutes = 60 * 180;
    for (int level : {31, 62, 99, 100, 500, 999, 1000, 4000, 65'536, 1'000'000, 123'456'789, 999'999'990,
                      LevelManager::kMaxLevel + 1}) {
        BuildFresh(static_cast<std::uint64_t>(level), RINGTOWER_SHIPPED_CONTENT_DIR);
        BeforeFirstLevel([&] { LevelState().SetLevel(level - 1); });
        AutoplayOptions options;
        const OneGameResult r = PlayOneGame(*game, options, kThreeMinutes + 60 * 10);
        ASSERT_TRUE(r.finished) << "level " << level << " not over after three minutes";
        EXPECT_TRUE(r.game.won) << "level " << level;
        EXPECT_EQ(r.game.level, level);
        EXPECT_LE(r.game.frames, kThreeMinutes) << "level " << level;
    }
}

TEST_F(AutoplayTest, AMissRateBringsBadHitsLostLevelsAndContinuesThroughTheScreens) {
    std::ostringstream out;
    AutoplaySummary s = RunAutoplay(*game, {3, 0.15, 60 * 60 * 30}, out);
    EXPECT_GT(s.badHits, 0u);
    EXPECT_GT(s.continues, 0u);
    EXPECT_GT(s.lost, 0);
    // With 5 games and 2 continues, for example, the click count below must be at least 4 + 2 = 6.
    EXPECT_EQ(s.games, s.won + s.lost);
    // Games after the first start from the front end's play button; continues and restarts go
    // through the offer's buttons.
    EXPECT_GE(s.screenClicks, static_cast<std::uint64_t>(s.games - 1) + s.continues);
    EXPECT_NE(out.str().find(": lost, "), std::string::npos);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AutoplayTest, ARunRepeatsFromItsSeedAndStopsAtItsFrameBudget) {
    std::ostringstream first, second;
    AutoplaySummary a = RunAutoplay(*game, {2, 0.2, 0}, first);
    // The same seed is not enough: the second run must also start from the same state.
    BuildFresh();
    AutoplaySummary b = RunAutoplay(*game, {2, 0.2, 0}, second);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.badHits, b.badHits);

    BuildFresh();
    std::ostringstream capped;
    AutoplaySummary c = RunAutoplay(*game, {0, 0.0, 900}, capped);
    EXPECT_EQ(c.frames, 900);
    EXPECT_FALSE(c.reachedLevels);
}

}  // namespace
