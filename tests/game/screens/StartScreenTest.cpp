/*
 * Checks how the start screen switches between offering an extra life and showing the time left on
 * one. The choice follows from the end time held by the lives object compared with the wall clock,
 * so the tests pin that clock and move it by hand to get exact labels.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "game/core/lives/Lives.h"
#include "game/frontend/screens/StartScreen.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace std::chrono_literals;
using Ringtower::StartScreen;

// Whole hours are dropped, so 1 h 5 min 9 s reads 05:09, and fractions are cut off rather than
// rounded: 59.999 s reads 00:59.
TEST(StartScreenLabel, MinutesWithinTheHourAndSeconds) {
    EXPECT_EQ(StartScreen::TimerLabel(1h + 5min + 9s), "05:09");
    EXPECT_EQ(StartScreen::TimerLabel(10min), "10:00");
    EXPECT_EQ(StartScreen::TimerLabel(59s + 999ms), "00:59");
    EXPECT_EQ(StartScreen::TimerLabel(0s), "00:00");
}

class StartScreenTest : public FrontEndFixture {};

TEST_F(StartScreenTest, OfferOrTimerByTheExtraLifeEnd) {
    PinClock();
    LaunchReturningPlayer();
    AdvanceClock(1s);
    StartScreen& start = Single<StartScreen>();
    Step();
    EXPECT_TRUE(Shown(start.extraLifeButton));
    EXPECT_FALSE(Shown(start.lifeTimerGroup));

    Ringtower::Core::Lives->ExtraLifeEndTime = Engine::WallClock::Now() + 1h + 5min + 9s;
    Step();
    EXPECT_FALSE(Shown(start.extraLifeButton));
    EXPECT_TRUE(Shown(start.lifeTimerGroup));
    EXPECT_EQ(TextOf(start.timerText), "05:09");

    // This goes one second past the end time, so the offer must be back.
    AdvanceClock(1h + 5min + 10s);
    Step();
    EXPECT_TRUE(Shown(start.extraLifeButton));
    EXPECT_FALSE(Shown(start.lifeTimerGroup));
}

TEST_F(StartScreenTest, ExtraLifeRunsOnAcrossAClosedApp) {
    LaunchReturningPlayer();
    PinClock();
    // Of the ten minutes, 3 pass before the relaunch and 2 after it, which leaves the 05:00
    // expected below.
    Ringtower::Core::Lives->AwardTenMinuteLife();
    AdvanceClock(3min);
    Launch();  // closed and opened again two minutes later
    AdvanceClock(2min);
    Step(3);
    StartScreen& start = Single<StartScreen>();
    EXPECT_TRUE(Shown(start.lifeTimerGroup));
    EXPECT_EQ(TextOf(start.timerText), "05:00");
}

}  // namespace
}  // namespace RingtowerTest
