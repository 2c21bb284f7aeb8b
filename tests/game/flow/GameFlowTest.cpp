/*
 * Checks how the game flow starts, restarts and ends games, and how the loading screen, level
 * button, statistics and save follow along. A test that needs a returning player writes a save
 * into the data folder and then builds the game again, so that it loads that save. The others let
 * the new player's automatic start bring them into play. Saved results are read back through a
 * separate store on the same folder.
 */
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/autoplay/AutoplayRunner.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/powerups/Btn_SlowMo.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/frontend/save/PlayerStats.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;

namespace {

class GameFlowTest : public RingtowerTest::GameSceneFixture {
protected:
    GameFlow& flow() { return *Core::GameFlow; }
    // A missing loading screen counts as not shown, which is why the first test asserts that the
    // object exists.
    bool LoadingShown() { return flow().loadingScreen && flow().loadingScreen->activeSelf(); }
    nlohmann::json SavedGame() {
        // Opens its own store on the folder, so the result is what was really saved and not what
        // the game holds in memory. Without a save it parses "{}", and lookups then fall back to
        // their defaults.
        Store::PreferenceStore store{Store::DataFolder(data.path())};
        return nlohmann::json::parse(store.GetString("SaveData_v2", "{}"));
    }
};

TEST_F(GameFlowTest, NewPlayerStartsTheFirstLevelAfterTwoAndAHalfSecondsUnderTheLoadingScreen) {
    ASSERT_NE(flow().loadingScreen, nullptr);
    Step();
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(StepUntil([&] { return flow().IsGameRunning(); }, 600));
    // The small allowance absorbs rounding in the summed frame times. The upper limit lets the
    // start come at most two frames late.
    EXPECT_GE(scene().clock().time() + 1e-6, GameFlow::kNewPlayerDelay);
    EXPECT_LE(scene().clock().time(), GameFlow::kNewPlayerDelay + 2.0 / 60.0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Levels::Manager->CurrentLevel, 0);
    ASSERT_NE(flow().levelText, nullptr);
    EXPECT_EQ(flow().levelText->text(), "关卡 1");
}

TEST_F(GameFlowTest, SavedGameHidesTheLoadingScreenAfterTheLoadAndWaitsForPlay) {
    {
        // The block ends this store's life before Build starts a game on the same folder.
        Store::PreferenceStore store{Store::DataFolder(data.path())};
        store.SetString("SaveData_v2", R"({"highScore":0,"gems":10,"slowMoCount":1,"rapidFireCount":0,"level":4,)"
                                       R"("chestLevelUnlockIndex":0,"isMusicOn":true,"isSFXOn":true})");
    }
    Build();
    // The frame count is part of the check: the screen is still up after two frames and gone after
    // the third.
    Step(2);
    EXPECT_TRUE(LoadingShown());
    Step();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(flow().levelText->text(), "关卡 5");
    // Twice the new player's delay, so an automatic start would have happened by now.
    StepSeconds(5);
    EXPECT_FALSE(flow().IsGameRunning());
}

TEST_F(GameFlowTest, RestartCountsAFailAndStartsTheSameLevelAtOnce) {
    ASSERT_TRUE(StepUntil([&] { return flow().IsGameRunning(); }, 600));
    Step(30);
    const int attempts = Core::PlayerStats->attempts;
    const int fails = Core::PlayerStats->fails;
    flow().RestartGame();
    // No frame is stepped after the restart, so the new game must already be running when the call
    // returns.
    EXPECT_TRUE(flow().IsGameRunning());
    EXPECT_EQ(Core::PlayerStats->fails, fails + 1);
    EXPECT_EQ(Core::PlayerStats->attempts, attempts + 1);
    EXPECT_EQ(Levels::Manager->CurrentLevel, 0);
    EXPECT_EQ(Levels::Manager->CurrentFloor, 0);
}

TEST_F(GameFlowTest, EndingAGameWithSlowMotionActiveGivesThePowerUpBackBeforeTheSave) {
    ASSERT_TRUE(StepUntil([&] { return flow().IsGameRunning(); }, 600));
    Step(120);  // past the intro
    const int owned = PowerUps::PowerUpsManager->SlowMoCount;
    // The press below spends one, so the player must own at least one.
    ASSERT_GT(owned, 0);
    ASSERT_NE(PowerUps::PowerUpsManager->btnSlowMo, nullptr);
    PowerUps::PowerUpsManager->btnSlowMo->Clicked();  // the player's press on the button
    ASSERT_TRUE(PowerUps::SlowMo->Active);
    EXPECT_EQ(PowerUps::PowerUpsManager->SlowMoCount, owned - 1);
    flow().EndGame(false);
    EXPECT_FALSE(PowerUps::SlowMo->Active);
    EXPECT_EQ(PowerUps::PowerUpsManager->SlowMoCount, owned);
    // Shows the order inside EndGame. With 3 owned, the press leaves 2 and the refund makes it 3
    // again; a save made before the refund would hold 2.
    EXPECT_EQ(SavedGame().value("slowMoCount", -1), owned);
    EXPECT_FLOAT_EQ(scene().clock().timeScale(), 1.0f);
}

TEST_F(GameFlowTest, WinningShowsTheFrontEndThenTheNextLevelOnTheButtonAfterItsWait) {
    struct Case {
        int level;
        bool boss;
    };
    // One ordinary level and one boss level, since only the second may raise bossesBeaten.
    for (Case c : {Case{0, false}, Case{9, true}}) {
        SCOPED_TRACE(c.level);
        {
            Store::PreferenceStore store{Store::DataFolder(data.path())};
            // Clears what the first case saved. Both cases expect exactly one success, so no
            // statistics may carry over.
            store.DeleteAll();
            store.SetString("SaveData_v2", R"({"highScore":0,"gems":0,"slowMoCount":3,"rapidFireCount":0,"level":)" +
                                               std::to_string(c.level) +
                                               R"(,"chestLevelUnlockIndex":0,"isMusicOn":true,"isSFXOn":true})");
        }
        Build();
        Ringtower::AutoplayOptions options;
        options.levels = 1;
        // At 60 frames per second this caps the run at ten minutes of play, so a stuck run fails
        // instead of hanging.
        options.maxFrames = 60 * 600;
        std::ostringstream out;
        // The autoplay log is printed only when the run did not finish its level.
        ASSERT_TRUE(Ringtower::RunAutoplay(*game, options, out).reachedLevels) << out.str();

        EXPECT_EQ(Core::PlayerStats->successes, 1);
        EXPECT_EQ(Core::PlayerStats->bossesBeaten, c.boss ? 1 : 0);
        EXPECT_EQ(Levels::Manager->CurrentLevel, c.level + 1);
        // The level button changes only once the front end is up and its wait has passed.
        ASSERT_TRUE(StepUntil([&] { return !flow().IsGameRunning() && flow().buttonLevelUpObj->activeSelf(); }, 600));
        // LevelLabel takes a zero-based level: winning level 0 leads to level 1, labelled "关卡 2".
        EXPECT_EQ(flow().levelText->text(), GameFlow::LevelLabel(c.level + 1));
    }
}

}  // namespace
