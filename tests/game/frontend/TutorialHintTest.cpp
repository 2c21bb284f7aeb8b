/*
 * Checks when the tutorial hint appears: at once in a brand new game, and in later games only
 * after a wait without a shot.
 */
#include <gtest/gtest.h>

#include "game/frontend/tutorial/TutorialManager.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

class TutorialHintTest : public FrontEndFixture {
protected:
    TutorialManager& Tutorial() { return *Core::TutorialManager; }
    bool HintShown() { return Shown(Tutorial().tutorialObject); }
};

TEST_F(TutorialHintTest, BrandNewGameShowsTheHintAsSoonAsFiringIsAllowed) {
    // If the game does not count as new yet, the comma expression steps three frames and asks
    // again.
    ASSERT_TRUE(Core::SaveLoad->IsANewGame() || (Step(3), Core::SaveLoad->IsANewGame()));
    ASSERT_TRUE(StepUntil([] { return Core::PlayerInput->CanFire(); }));
    EXPECT_TRUE(HintShown());
    Tutorial().StopShowingTutorial();
    EXPECT_FALSE(HintShown());
}

TEST_F(TutorialHintTest, LaterGamesWaitWithoutAShotAndNeverShowAfterOne) {
    LaunchReturningPlayer();
    const float wait = Tutorial().timeBeforeDisplay;
    ASSERT_GT(wait, 0);
    ASSERT_TRUE(PlayUntilFiring());
    EXPECT_FALSE(HintShown());
    // Stops 0.2 seconds before the wait is over; the next 0.4 seconds end 0.2 seconds after it.
    StepSeconds(wait - 0.2);
    EXPECT_FALSE(HintShown());
    StepSeconds(0.4);
    EXPECT_TRUE(HintShown());

    // The front end hides it.
    Core::GameFlow->EndGame(false);
    Step(2);
    EXPECT_FALSE(HintShown());

    ASSERT_TRUE(PlayUntilFiring());
    Tutorial().StopShowingTutorial();  // what a shot does
    // A full second past the wait, so a hint that was merely delayed would show.
    StepSeconds(wait + 1);
    EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace RingtowerTest
