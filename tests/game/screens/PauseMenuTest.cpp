/*
 * Runs the pause menu against a level in play: setup launches a returning player, steps until the
 * gun can fire and then looks up the menu and its button. The tests open the menu by back key,
 * click or direct call, close it by its different ways out, and read the outcome from object
 * visibility, the clock's time scale and the game flow. The time scale is the state shared with
 * slow motion, so a resume has to put back the value found at the pause.
 */
#include <gtest/gtest.h>

#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/screens/Btn_Pause.h"
#include "game/frontend/screens/PauseMenu.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

class PauseMenuTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        LaunchReturningPlayer();
        ASSERT_TRUE(PlayUntilFiring());
        menu = &Single<PauseMenu>();
        pause = &Single<Btn_Pause>();
    }
    PauseMenu* menu = nullptr;
    Btn_Pause* pause = nullptr;
};

TEST_F(PauseMenuTest, BackKeyPausesAndResumesRestoringSlowMotion) {
    // A scale other than 1 is set first, so a resume that simply wrote 1 would fail the check for
    // 0.4 below.
    scene().clock().SetTimeScale(0.4f);
    PressBack();
    ASSERT_TRUE(Shown(&menu->gameObject()));
    EXPECT_EQ(scene().clock().timeScale(), 0);
    EXPECT_FALSE(Shown(Core::ScreenManager->gameScreen));
    const double frozen = scene().clock().time();
    Step(30);
    EXPECT_EQ(scene().clock().time(), frozen);

    // One press closes the menu; it does not open it again in the same frame.
    PressBack();
    EXPECT_FALSE(Shown(&menu->gameObject()));
    EXPECT_FLOAT_EQ(scene().clock().timeScale(), 0.4f);
    EXPECT_TRUE(Shown(Core::ScreenManager->gameScreen));
    Step(3);
    EXPECT_FALSE(Shown(&menu->gameObject()));
}

TEST_F(PauseMenuTest, ContinueAndBackgroundResume) {
    // The first pass leaves by the button and the second by a tap outside the panel, which also
    // shows that the menu opens again after a resume.
    for (int way = 0; way < 2; ++way) {
        ASSERT_TRUE(Click(&pause->gameObject()));
        Step();
        ASSERT_TRUE(Shown(&menu->gameObject()));
        if (way == 0)
            ASSERT_TRUE(Click(menu->continueObj));
        else
            TapAt({10, 10});  // the dimmed background, away from the panel
        EXPECT_FALSE(Shown(&menu->gameObject()));
        EXPECT_FLOAT_EQ(scene().clock().timeScale(), 1);
        EXPECT_TRUE(Core::GameFlow->IsGameRunning());
    }
}

TEST_F(PauseMenuTest, RestartCountsAFailAndShowsTheFrontEnd) {
    // The fail count is compared with its value before the restart, so the test does not depend on
    // what the save holds.
    const int failsBefore = Core::PlayerStats->fails;
    ASSERT_TRUE(Click(&pause->gameObject()));
    Step();
    ASSERT_TRUE(Click(menu->restartObj));
    EXPECT_FALSE(Shown(&menu->gameObject()));
    EXPECT_FLOAT_EQ(scene().clock().timeScale(), 1);
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    EXPECT_EQ(Core::PlayerStats->fails, failsBefore + 1);
    Step(2);
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
}

TEST_F(PauseMenuTest, NothingDuringTheWinSequence) {
    // The flag is set by hand, without playing a win, and both ways in, the direct call and the
    // back key, are tried against it.
    Sequences::LevelWin->IsInRoutine = true;
    pause->TryToPause();
    PressBack();
    EXPECT_FALSE(Shown(&menu->gameObject()));
    EXPECT_EQ(scene().clock().timeScale(), 1);
    Sequences::LevelWin->IsInRoutine = false;
}

TEST_F(PauseMenuTest, PausingDropsPendingVideoHandlers) {
    int calls = 0;
    // Both handlers raise the same counter, so whichever one survived the pause would show when
    // the late answer arrives below.
    ADManager::Instance->ShowVideo([&] { ++calls; }, [&] { ++calls; }, false);
    pause->TryToPause();
    EXPECT_FALSE(ADManager::Instance->rewardSuccessFunc);
    EXPECT_FALSE(ADManager::Instance->rewardFailFunc);
    ADManager::Instance->Video_CallBack("1");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace RingtowerTest
