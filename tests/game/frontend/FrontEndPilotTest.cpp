/*
 * Tests the pilot that presses front-end buttons and answers the continue offer in place of a
 * player. A test calls the pilot once per decision and steps the frames itself, then compares the
 * returned step or answer with the state of the game. The launch argument sets how videos behave:
 * "ok" succeeds, "fail" fails and "none" never answers. The pilot's seed decides between restart
 * and back once continuing is ruled out.
 */
#include <gtest/gtest.h>

#include "game/autoplay/FrontEndPilot.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/save/PlayerStats.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;
using Step = FrontEndPilot::FrontEndStep;
using Answer = FrontEndPilot::OfferAnswer;

class FrontEndPilotTest : public FrontEndFixture {
protected:
    void Lose() {
        // The pilot's press only starts the game, so the helper waits here until firing is
        // allowed.
        ASSERT_TRUE(StepUntil([] { return Core::PlayerInput->CanFire(); }));
        Sequences::BadHit->Activate(Core::CylinderManager->CurrentCylinder->cylinderSections.at(0));
        ASSERT_TRUE(StepUntil([] { return Sequences::LevelLose->IsOfferShown(); }));
        // Qualified because Step is also the alias for the pilot's result type in this namespace.
        FrontEndFixture::Step();
    }
};

TEST_F(FrontEndPilotTest, ClaimsReadyChestsOnlyWhenAskedThenPlays) {
    LaunchReturningPlayer();
    Levels::Manager->SetLevel(3);
    // The pilot waits while the button names another level than the current one, so both are set
    // to 3.
    Core::GameFlow->levelText->SetText(GameFlow::LevelLabel(3));
    // The first chest asks for level 3 to be completed. The zero-based level 3 means that levels 1
    // to 3 are done, so this check makes the chest ready.
    Chests::LevelUnlock->CheckIfReadyToUnlock();

    // The two pilots differ only in the last argument, which decides whether ready chests are
    // claimed.
    FrontEndPilot shy(scene(), 1, false);
    FrontEndPilot claimer(scene(), 1, true);
    EXPECT_EQ(claimer.OnFrontEnd(), Step::Pressed);
    EXPECT_EQ(claimer.chestsClaimed(), 1);
    EXPECT_EQ(Chests::LevelUnlock->NextIndexToUnlock, 1);
    EXPECT_TRUE(Chests::Opening->IsShowingReward());
    FrontEndFixture::Step();
    EXPECT_EQ(shy.OnFrontEnd(), Step::Pressed);  // the reward is claimed first, by either
    EXPECT_FALSE(Chests::Opening->IsShowingReward());
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    // With the reward out of the way, this press is the play button, even though the pilot never
    // looked for chests.
    EXPECT_EQ(shy.OnFrontEnd(), Step::Pressed);
    EXPECT_TRUE(Core::GameFlow->IsGameRunning());
    // Taking the reward of a chest opened by the other pilot does not count as a claim.
    EXPECT_EQ(shy.chestsClaimed(), 0);
}

TEST_F(FrontEndPilotTest, WaitsUntilTheLevelButtonShowsTheLevel) {
    LaunchReturningPlayer();
    Levels::Manager->SetLevel(1);  // won, but the button is not updated yet
    FrontEndPilot pilot(scene(), 1, false);
    // CurrentLevel is already 1 while the button still shows the label of level 0, so pressing
    // play now would be too early.
    EXPECT_EQ(pilot.OnFrontEnd(), Step::Waiting);
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    Core::GameFlow->levelText->SetText(GameFlow::LevelLabel(1));
    EXPECT_EQ(pilot.OnFrontEnd(), Step::Pressed);
}

TEST_F(FrontEndPilotTest, ContinuesWhenAVideoCanBeHad) {
    LaunchReturningPlayer("ok");
    FrontEndPilot pilot(scene(), 1, false);
    ASSERT_EQ(pilot.OnFrontEnd(), Step::Pressed);
    Lose();
    EXPECT_EQ(pilot.AnswerContinueOffer(true), Answer::Continue);
    ASSERT_TRUE(StepUntil([] { return !Sequences::LevelLose->IsWaitingForContinue(); }, 120));
    EXPECT_EQ(Sequences::LevelLose->ContinueCount(), 1u);
    EXPECT_TRUE(Core::GameFlow->IsGameRunning());
    // With the game running again there is no offer left to answer.
    EXPECT_EQ(pilot.AnswerContinueOffer(true), Answer::None);
}

TEST_F(FrontEndPilotTest, FailedVideoThenRestartOrBackBySeed) {
    int restarts = 0, backs = 0;
    // Six seeds must produce both answers at least once. A change in how the pilot draws its
    // choice may call for another range.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        LaunchReturningPlayer("fail");
        FrontEndPilot pilot(scene(), seed, false);
        ASSERT_EQ(pilot.OnFrontEnd(), Step::Pressed);
        Lose();
        const int failsBefore = Core::PlayerStats->fails;
        ASSERT_EQ(pilot.AnswerContinueOffer(true), Answer::Continue);
        Answer a = Answer::Waiting;
        // Allows two seconds at 60 frames per second for the failed answer to arrive.
        for (int i = 0; i < 120 && a == Answer::Waiting; ++i) {
            FrontEndFixture::Step();
            // Passing false rules out another video, so the pilot has to choose between restart
            // and back.
            a = pilot.AnswerContinueOffer(false);
        }
        ASSERT_TRUE(a == Answer::Restart || a == Answer::Back);
        EXPECT_EQ(Core::PlayerStats->fails, failsBefore + 1);
        if (a == Answer::Restart) {
            ++restarts;
            EXPECT_TRUE(Core::GameFlow->IsGameRunning());
        } else {
            ++backs;
            EXPECT_FALSE(Core::GameFlow->IsGameRunning());
        }
        // The same seed answers the same way.
        LaunchReturningPlayer("fail");
        FrontEndPilot again(scene(), seed, false);
        ASSERT_EQ(again.OnFrontEnd(), Step::Pressed);
        Lose();
        // No video was requested this time, yet the answer is the same, so the choice follows the
        // seed and not the path that led to it.
        EXPECT_EQ(again.AnswerContinueOffer(false), a);
    }
    EXPECT_GT(restarts, 0);
    EXPECT_GT(backs, 0);
}

TEST_F(FrontEndPilotTest, UnansweredVideoIsLeftWithTheBackKey) {
    LaunchReturningPlayer("none");
    FrontEndPilot pilot(scene(), 1, false);
    ASSERT_EQ(pilot.OnFrontEnd(), Step::Pressed);
    Lose();
    const int failsBefore = Core::PlayerStats->fails;
    ASSERT_EQ(pilot.AnswerContinueOffer(true), Answer::Continue);
    Answer a = Answer::Waiting;
    int frames = 0;
    // The limit of 1800 frames is 30 seconds at 60 per second. If the pilot never gave up, the
    // answer would still be Waiting and the check below would fail.
    while (a == Answer::Waiting && frames < 60 * 30) {
        FrontEndFixture::Step();
        ++frames;
        a = pilot.AnswerContinueOffer(true);
    }
    EXPECT_EQ(a, Answer::Back);
    // The pilot must not give up early. Two frames are allowed for rounding: a patience of 5
    // seconds would require at least 298 frames.
    EXPECT_GE(frames, static_cast<int>(FrontEndPilot::kVideoPatience * 60) - 2);
    FrontEndFixture::Step();
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    EXPECT_EQ(Core::PlayerStats->fails, failsBefore + 1);
}

}  // namespace
}  // namespace RingtowerTest
