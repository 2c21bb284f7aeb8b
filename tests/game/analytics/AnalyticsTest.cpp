// The analytics events of a player's games, their parameters in order, and the default sink.
#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/scoring/Scoring.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/analytics/Btn_Leaderboard.h"
#include "game/frontend/analytics/LeaderboardManager.h"
#include "game/frontend/save/PlayerStats.h"
#include "platform/engine/services/LocalLeaderboardService.h"
#include "platform/engine/services/MemoryAnalyticsSink.h"
#include "platform/engine/services/ScopedService.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/time/ScopedWallClock.h"
#include "platform/engine/time/WallClock.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;

namespace {

using Params = std::vector<std::pair<std::string, std::int32_t>>;

// Games and purchases are acted out by direct calls, and the analytics events they cause are
// compared by name, parameters and order. Where the memory sink is used, the scene first runs
// three frames and the sink is then swapped, so the expected lists begin after start-up. One test
// keeps the default sink and reads its file back from the data folder. The last one leaves events
// aside and reports a score to a local leaderboard service.
class AnalyticsTest : public RingtowerTest::GameSceneFixture {
protected:
    void UseMemorySink() { Core::AnalyticsManager->sink = &events; }
    // The parameters are kept as a list of pairs and not as a map, so a comparison also fails when
    // they arrive in a different order.
    std::vector<std::pair<std::string, Params>> Sent() const {
        std::vector<std::pair<std::string, Params>> out;
        for (auto& e : events.events()) out.emplace_back(e.name, e.parameters);
        return out;
    }
    // The level won: the win moves the index on before the game ends.
    void WinTheLevel() {
        // The index goes from 0 to 1 here, yet the win has to be reported for level 0, the level
        // just played.
        Levels::Manager->NextLevel();
        Core::GameFlow->EndGame(true);
    }
    Engine::MemoryAnalyticsSink events;
};

TEST_F(AnalyticsTest, AGameContinuedTwiceAndWonThenAGameWithoutContinues) {
    Step(3);
    UseMemorySink();
    AnalyticsManager& analytics = *Core::AnalyticsManager;

    Core::GameFlow->StartGame();
    // usedThisGame counts within one game: 1, then 2. The win then reports 2 continues, and the
    // next StartGame begins again at 0.
    analytics.ContinueUsed();
    analytics.ContinueUsed();
    WinTheLevel();
    StepSeconds(1);
    Core::GameFlow->StartGame();
    WinTheLevel();

    using E = std::pair<std::string, Params>;
    const std::vector<E> expected{
        E{"startLevel", {{"level", 0}}},
        E{"continueUsed", {{"level", 0}, {"usedThisGame", 1}}},
        E{"continueUsed", {{"level", 0}, {"usedThisGame", 2}}},
        E{"winLevel", {{"level", 0}, {"continues", 2}}},
        E{"startLevel", {{"level", 1}}},
        E{"winLevel", {{"level", 1}, {"continues", 0}}},
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(AnalyticsTest, EveryEventCarriesItsParametersInOrder) {
    Step(3);
    UseMemorySink();
    AnalyticsManager& analytics = *Core::AnalyticsManager;
    Levels::Manager->SetLevel(10);
    // OpenChest takes its number from the statistics and does not count for itself: two chests are
    // added here, so a single OpenChest call reports 2.
    Core::PlayerStats->AddChestOpened();
    Core::PlayerStats->AddChestOpened();

    analytics.FailLevel();
    analytics.BossBeaten();
    analytics.LifeGained();
    analytics.PurchaseChest(120);
    analytics.OpenChest();
    analytics.SlowMosBought(151);

    using E = std::pair<std::string, Params>;
    // With the index at 10 the beaten boss is reported for level 9, because that event, like a
    // win, belongs to the level before the current index. A failure, a gained life and a
    // slow-motion purchase report 10 itself.
    const std::vector<E> expected{
        E{"failLevel", {{"level", 10}}},    E{"bossBeaten", {{"level", 9}}},
        E{"lifeGained", {{"level", 10}}},   E{"purchaseChest", {{"gemsBefore", 120}}},
        E{"openChest", {{"numOpened", 2}}}, E{"slowMosBought", {{"level", 10}, {"gemsBefore", 151}}},
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(AnalyticsTest, StatisticsSendTheirEventsAfterCounting) {
    Step(3);
    UseMemorySink();
    PlayerStats& stats = *Core::PlayerStats;
    stats.AddAttempt();
    stats.AddFail();
    // The win and the boss event refer to the level before the index, so the index has to leave 0
    // first.
    Levels::Manager->SetLevel(1);
    stats.AddSuccess();
    stats.AddBossBeaten();
    EXPECT_EQ(stats.attempts, 1);
    EXPECT_EQ(stats.fails, 1);
    EXPECT_EQ(stats.successes, 1);
    EXPECT_EQ(stats.bossesBeaten, 1);
    // Each of the four calls sends exactly one event in addition to raising its counter.
    ASSERT_EQ(events.events().size(), 4u);
    EXPECT_EQ(events.events()[0].name, "startLevel");
    EXPECT_EQ(events.events()[1].name, "failLevel");
    EXPECT_EQ(events.events()[2].name, "winLevel");
    EXPECT_EQ(events.events()[3].name, "bossBeaten");
}

// The default sink: one JSON object per event and line in the data folder.
TEST_F(AnalyticsTest, DefaultSinkWritesOneLinePerEventToTheDataFolder) {
    const auto now = Engine::WallClock::Now();
    {
        // The clock is held at one moment so that the time in each line can be predicted to the
        // millisecond. It has to stay fixed until both events are sent, which is why they are
        // inside this block.
        Engine::ScopedWallClock clock([now] { return now; });
        Step(3);
        Core::GameFlow->StartGame();
        Core::AnalyticsManager->SlowMosBought(300);
    }

    // The scene is still alive here, so the sink must have written its lines out without waiting
    // for the end of the game.
    std::ifstream in(data.path() / "analytics.jsonl");
    ASSERT_TRUE(in.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Exactly two lines also means that the three start-up frames send no event.
    ASSERT_EQ(lines.size(), 2u);
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Compared as raw text: the order of the keys and the absence of spaces are part of the
    // format, so a reordered object fails even though it is equal as JSON.
    EXPECT_EQ(lines[0], R"({"time":)" + std::to_string(ms) + R"(,"event":"startLevel","params":{"level":0}})");
    EXPECT_EQ(lines[1], R"({"time":)" + std::to_string(ms) +
                            R"(,"event":"slowMosBought","params":{"level":0,"gemsBefore":300}})");
}

TEST_F(AnalyticsTest, LeaderboardReportsTheCurrentScoreToTheConfiguredBoard) {
    Engine::LocalLeaderboardService board;
    // Declared after the board, the installed service is withdrawn before the board itself is
    // destroyed.
    Engine::ScopedService<Engine::ILeaderboardService> installed(board);
    LeaderboardManager& leaderboard = *Core::LeaderboardManager;
    leaderboard.SignIn();
    EXPECT_TRUE(board.isAuthenticated());
    // The score is set directly; AddNewScore reads it from here and takes no argument.
    Core::Scoring->Score = 42;
    leaderboard.AddNewScore();
    EXPECT_EQ(board.BestScore(leaderboard.leaderboardId), 42);
    EXPECT_EQ(board.reportCount(), 1);
}

}  // namespace
