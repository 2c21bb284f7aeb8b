/*
 * Walks through the main paths between front end and play: a fresh install that starts by itself,
 * a second start that waits for the play button, and a win that returns to the front end with the
 * next level on offer. Each test steps frames until a state is reached and then checks which
 * screens, texts and buttons are visible.
 */
#include <gtest/gtest.h>

#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/continue/WinPopup.h"
#include "game/frontend/shop/ShopItem.h"
#include "game/frontend/shop/ShopManager.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

class FrontEndFlowTest : public FrontEndFixture {
protected:
    GameFlow& Flow() { return *Core::GameFlow; }
};

TEST_F(FrontEndFlowTest, FreshInstallShowsTheFrontEndThenStartsTheFirstLevel) {
    Step(3);
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
    EXPECT_TRUE(Shown(Flow().loadingScreen));
    EXPECT_EQ(TextOf(Flow().levelText), "关卡 1");
    EXPECT_FALSE(Shown(Flow().bossButtonObj));
    EXPECT_FALSE(Shown(Flow().buttonLevelUpObj));
    EXPECT_EQ(TextOf(Chests::LevelUnlock->unlockString), "完成关卡 3");
    EXPECT_FALSE(Shown(Named("ChestReady")));

    ASSERT_TRUE(StepUntil([&] { return Flow().IsGameRunning(); }));
    EXPECT_GE(scene().clock().time(), GameFlow::kNewPlayerDelay);
    EXPECT_FALSE(Shown(Flow().loadingScreen));
    EXPECT_FALSE(Core::ScreenManager->IsShowingFrontEnd());
    EXPECT_FALSE(Shown(Core::ScreenManager->frontEndScreens));
    EXPECT_FALSE(Shown(Core::ScreenManager->bottomNavigation));
    // The intro hides the game screen and the gem counter; both come back for play.
    EXPECT_FALSE(Shown(Core::ScreenManager->gemCounter));
    ASSERT_TRUE(StepUntil([] { return Core::PlayerInput->CanFire(); }));
    EXPECT_TRUE(Shown(Core::ScreenManager->gemCounter));
    EXPECT_TRUE(Shown(Core::ScreenManager->gameScreen));
}

TEST_F(FrontEndFlowTest, SecondStartWaitsOnTheFrontEndForThePlayButton) {
    Step(3);
    // The three frames of the first start are enough to make this launch a returning player, as
    // the check of IsANewGame confirms.
    Launch();
    Step(3);
    EXPECT_FALSE(Core::SaveLoad->IsANewGame());
    EXPECT_FALSE(Shown(Flow().loadingScreen));
    // Longer than the new player's delay of two and a half seconds, so a start without a press
    // would show up here.
    StepSeconds(4);
    EXPECT_FALSE(Flow().IsGameRunning());
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
    EXPECT_TRUE(Core::ShopManager->activeShopItems.at(0)->IsActive);

    ASSERT_TRUE(Click(Named("Btn_Play")));
    EXPECT_TRUE(Flow().IsGameRunning());
    EXPECT_FALSE(Core::ScreenManager->IsShowingFrontEnd());
}

TEST_F(FrontEndFlowTest, WinningShowsThePopupThenTheNextLevelOnTheButton) {
    LaunchReturningPlayer();
    ASSERT_TRUE(PlayUntilFiring());
    // The level's last ring is done: the win sequence takes over.
    Sequences::LevelWin->Activate();
    WinPopup& win = Single<WinPopup>();
    ASSERT_TRUE(StepUntil([&] { return Shown(&win.gameObject()); }));
    EXPECT_EQ(TextOf(win.levelText), "关卡 1");
    ASSERT_TRUE(StepUntil([&] { return Core::ScreenManager->IsShowingFrontEnd(); }));
    EXPECT_FALSE(Shown(&win.gameObject()));
    // The button still names the level just won when the front end appears. It changes to the next
    // one only after buttonAnimWait.
    EXPECT_EQ(TextOf(Flow().levelText), "关卡 1");
    // The extra 0.05 seconds are three frames at 60 per second, enough to be past the wait.
    StepSeconds(Flow().buttonAnimWait + 0.05);
    EXPECT_EQ(TextOf(Flow().levelText), "关卡 2");
    EXPECT_TRUE(Shown(Flow().buttonLevelUpObj));
    EXPECT_EQ(Levels::Manager->CurrentLevel, 1);
}

}  // namespace
}  // namespace RingtowerTest
