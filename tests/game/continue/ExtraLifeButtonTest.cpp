/*
 * Plays the extra-life button through one failed and one successful video and checks what reaches
 * the start screen. A click locks the button until the callback of ADManager arrives: "0" unlocks
 * it without granting time, while "1" moves the extra-life end time ahead of the clock, and the
 * start screen then swaps its button for a timer.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "game/core/lives/Lives.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/continue/Btn_ExtraLife.h"
#include "game/frontend/screens/StartScreen.h"
#include "platform/engine/time/WallClock.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;
using namespace std::chrono_literals;

class ExtraLifeButtonTest : public FrontEndFixture {};

TEST_F(ExtraLifeButtonTest, WaitsForTheVideoAndThenStartsTheTimer) {
    // A clock moved by hand: a coarse one (a browser's counts milliseconds) may not have moved
    // past the end time set at load by the first frames.
    PinClock();
    LaunchReturningPlayer("none");
    AdvanceClock(1s);
    Btn_ExtraLife& button = Single<Btn_ExtraLife>();
    Step();
    EXPECT_EQ(TextOf(button.watchText), "获取额外生命!");

    ASSERT_TRUE(Click(&button.gameObject()));
    EXPECT_EQ(TextOf(button.watchText), "加载中...");
    EXPECT_TRUE(button.ignoreClicks);
    ADManager::Instance->Video_CallBack("0");
    EXPECT_EQ(TextOf(button.watchText), "获取额外生命!");
    EXPECT_FALSE(button.ignoreClicks);
    EXPECT_FALSE(Engine::WallClock::Now() < Core::Lives->ExtraLifeEndTime);

    ASSERT_TRUE(Click(&button.gameObject()));
    ADManager::Instance->Video_CallBack("1");
    EXPECT_TRUE(Engine::WallClock::Now() < Core::Lives->ExtraLifeEndTime);
    EXPECT_TRUE(Store().HasKey("Lives_v2"));
    // The pinned clock moves only by hand, so one second has to pass and a frame has to run before
    // the timer is read.
    AdvanceClock(1s);
    Step();
    StartScreen& start = Single<StartScreen>();
    EXPECT_FALSE(Shown(start.extraLifeButton));
    EXPECT_TRUE(Shown(start.lifeTimerGroup));
    EXPECT_EQ(TextOf(start.timerText).substr(0, 2), "09");
}

}  // namespace
}  // namespace RingtowerTest
