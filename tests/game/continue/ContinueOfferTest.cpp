/*
 * Drives the offer that follows a lost level: its countdown, its continue, restart and back
 * buttons, and what failed, late or repeated video answers do. The setup launches a returning
 * player whose videos stay unanswered, so a test plays the host itself by calling Video_CallBack
 * with "1" for success or "0" for failure. A loss comes from activating the bad-hit sequence on a
 * section of the current cylinder and stepping frames until the popup is visible. Results are read
 * from the popup and from the shared Core, Levels and Sequences state, so tests on counters note
 * the old value before the press.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/levels/LevelManager.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/continue/WinPopup.h"
#include "game/frontend/save/PlayerStats.h"
#include "platform/engine/services/MemoryAnalyticsSink.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

class ContinueOfferTest : public FrontEndFixture {
protected:
    // A returning player whose host answers videos only when the test says so.
    void SetUp() override {
        FrontEndFixture::SetUp();
        LaunchReturningPlayer("none");
        // Looked up only after the launch, so the pointer is to the popup of the game the tests
        // then play.
        offer = &Single<TryAgainPopup>();
    }

    // Loses the level in play with a bad hit and waits for the offer.
    void Lose() {
        // Needs a level in play, since the section is taken from the current cylinder.
        CylinderSection* section = Core::CylinderManager->CurrentCylinder->cylinderSections.at(0);
        Sequences::BadHit->Activate(section);
        // ASSERT_ macros need a void function, and a failure here leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(StepUntil([&] { return Shown(&offer->gameObject()); }));
    }

    void StartAndLose() {
        // Waits until firing is allowed, so the loss happens in play and not during the intro.
        ASSERT_TRUE(PlayUntilFiring());
        Lose();
    }

    bool ContinueShown() { return Shown(offer->continueObj); }

    TryAgainPopup* offer = nullptr;
};

TEST_F(ContinueOfferTest, CountdownTextsAndCircle) {
    // Levels count from 0 and labels from 1, so level 4 is shown as "关卡 5".
    Levels::Manager->SetLevel(4);
    StartAndLose();
    EXPECT_EQ(TextOf(offer->levelText), "关卡 5");
    EXPECT_EQ(TextOf(offer->bigContinueText), "继续?");
    EXPECT_EQ(TextOf(offer->continueText), "继续");
    EXPECT_TRUE(ContinueShown());

    // Record the timer frame by frame from the moment the offer came up.
    std::vector<std::string> shown;
    // Sum of the frame times stepped since the offer came up. The limit of 12 seconds ends the
    // loop even if the timer text never clears.
    double elapsed = 0;
    bool circleFullEarly = true, circleMatches = true;
    while (!offer->timerText->text().empty() && elapsed < 12) {
        shown.push_back(offer->timerText->text());
        const float fill = offer->circle->fillAmount();
        // The circle stays full while 8 seconds or more remain, because 8 * 0.125 is 1. The checks
        // leave out 1.9 to 2.1 seconds, so the exact frame of the change does not matter.
        if (elapsed < 1.9 && fill != 1.0f) circleFullEarly = false;
        // The popup has already counted the current frame, hence the extra frame time. With 60
        // frames per second and 4 seconds elapsed, about 5.98 seconds remain and the fill should
        // be near 0.748.
        const double remaining = 10 - elapsed - scene().clock().deltaTime();
        if (elapsed > 2.1 && remaining > 0.1 && std::abs(fill - remaining * 0.125) > 0.02) circleMatches = false;
        Step();
        elapsed += scene().clock().deltaTime();
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "10");
    EXPECT_TRUE(circleFullEarly);
    EXPECT_TRUE(circleMatches);
    // 10 for the first second, then 9 ... 1, and 0 for at most one frame.
    std::vector<std::string> distinct;
    // Folds runs of equal texts into one entry: "10", "10", "9" becomes "10", "9".
    for (const std::string& s : shown)
        if (distinct.empty() || distinct.back() != s) distinct.push_back(s);
    std::vector<std::string> expected{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
    // Whether a "0" is seen depends on where the last frame falls, so it is expected only if it
    // was recorded. Reading back() is valid because shown was asserted to be non-empty.
    if (distinct.back() == "0") {
        expected.push_back("0");
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "0"), 1);
    }
    EXPECT_EQ(distinct, expected);
    // One second is about 60 samples at 60 frames per second; 55 leaves room for a few frames at
    // the edges.
    EXPECT_GT(std::count(shown.begin(), shown.end(), "10"), 55);

    // The loop ended on the empty timer text, so these checks see the popup just as the countdown
    // has run out.
    EXPECT_EQ(TextOf(offer->timerText), "");
    EXPECT_EQ(TextOf(offer->bigContinueText), "游戏结束");
    EXPECT_FALSE(ContinueShown());
    EXPECT_FLOAT_EQ(offer->circle->fillAmount(), 0);
    // Restart and back stay.
    EXPECT_TRUE(Shown(offer->restartObj));
    EXPECT_TRUE(Shown(offer->backObj));
}

TEST_F(ContinueOfferTest, NoContinueAvailableHidesTheButtonButTheCountdownRuns) {
    ASSERT_TRUE(PlayUntilFiring());
    // Set between the start of play and the loss, so the flag is in place when the offer comes up.
    // StartAndLose would leave no room for it.
    Levels::Manager->ContinueAvailable = false;
    Lose();
    EXPECT_FALSE(ContinueShown());
    StepSeconds(3);
    EXPECT_EQ(TextOf(offer->bigContinueText), "继续?");
    // "10" covers the first second, "9" the next and "8" the third, so "7" stands after 3 seconds.
    EXPECT_EQ(TextOf(offer->timerText), "7");
}

TEST_F(ContinueOfferTest, FailedVideoAllowsASecondAttemptThatContinues) {
    StartAndLose();
    Step();
    ASSERT_TRUE(Click(offer->continueObj));
    EXPECT_EQ(TextOf(offer->continueText), "加载");
    EXPECT_TRUE(offer->ignoreClicks);
    // Clicks are ignored while the video is pending.
    EXPECT_TRUE(Click(offer->restartObj));
    // Click returned true although the press had no effect, so the popup still being up is what
    // proves that it was ignored.
    EXPECT_TRUE(Shown(&offer->gameObject()));

    // A failed video gives the button its text back and accepts clicks again at once, without a
    // frame in between.
    ADManager::Instance->Video_CallBack("0");
    EXPECT_EQ(TextOf(offer->continueText), "继续");
    EXPECT_FALSE(offer->ignoreClicks);
    EXPECT_TRUE(Shown(&offer->gameObject()));

    ASSERT_TRUE(Click(offer->continueObj));
    EXPECT_EQ(TextOf(offer->continueText), "加载");
    ADManager::Instance->Video_CallBack("1");
    ADManager::Instance->Video_CallBack("1");  // a second answer finds nothing pending
    Step();
    EXPECT_FALSE(Shown(&offer->gameObject()));
    EXPECT_TRUE(Core::GameFlow->IsGameRunning());
    // The count is 1 and not 2, so the repeated answer did not continue the level a second time.
    EXPECT_EQ(Sequences::LevelLose->ContinueCount(), 1u);
    EXPECT_TRUE(Shown(Core::ScreenManager->gameScreen));
}

TEST_F(ContinueOfferTest, SuccessAfterAFailureStillContinues) {
    StartAndLose();
    Step();
    ASSERT_TRUE(Click(offer->continueObj));
    // Unlike in the test above, no second click comes between the failure and the success.
    ADManager::Instance->Video_CallBack("0");
    // The success handler is still pending: a late "1" continues the level.
    ADManager::Instance->Video_CallBack("1");
    Step();
    EXPECT_FALSE(Shown(&offer->gameObject()));
    EXPECT_EQ(Sequences::LevelLose->ContinueCount(), 1u);
}

TEST_F(ContinueOfferTest, BackKeyDuringAPendingVideoEndsTheGameAsLostAndSaves) {
    StartAndLose();
    Step();
    // Read with the offer already up, so the one extra fail below comes from leaving it.
    const int failsBefore = Core::PlayerStats->fails;
    ASSERT_TRUE(Click(offer->continueObj));
    ASSERT_TRUE(offer->ignoreClicks);
    // With the old save removed, finding the key again proves that the back key led to a new save.
    Store().DeleteKey("SaveData_v2");
    PressBack();
    EXPECT_FALSE(Shown(&offer->gameObject()));
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    EXPECT_EQ(Core::PlayerStats->fails, failsBefore + 1);
    EXPECT_TRUE(Store().HasKey("SaveData_v2"));
    Step(2);
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
    // The pause menu did not open from the same press.
    EXPECT_FALSE(Shown(Named("PauseMenu")));
}

// The host answers only after the player has left the offer: the answer belongs to a game that is
// over, and neither that game nor the next one is continued by it.
TEST_F(ContinueOfferTest, ALateContinueAnswerResumesNothing) {
    Engine::MemoryAnalyticsSink events;
    // Records the analytics events, so the test can show that no "continueUsed" was sent.
    Core::AnalyticsManager->sink = &events;
    StartAndLose();
    Step();
    ASSERT_TRUE(Click(offer->continueObj));
    PressBack();
    Step(2);
    ASSERT_TRUE(Core::ScreenManager->IsShowingFrontEnd());

    ADManager::Instance->Video_CallBack("1");
    Step(2);
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
    EXPECT_FALSE(Shown(Core::ScreenManager->gameScreen));
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    EXPECT_FALSE(Core::PlayerInput->CanFire());
    EXPECT_EQ(Sequences::LevelLose->ContinueCount(), 0u);
    for (const auto& e : events.events()) EXPECT_NE(e.name, "continueUsed");

    // Asked again in one game, answered in the next one: that game is not given a life either.
    ASSERT_TRUE(PlayUntilFiring());
    Lose();
    Step();
    ASSERT_TRUE(Click(offer->continueObj));
    PressBack();
    // The next game starts while the request from the previous one is still unanswered.
    ASSERT_TRUE(PlayUntilFiring());
    const int livesBefore = Core::Lives->LivesRemaining;
    ADManager::Instance->Video_CallBack("1");
    Step();
    EXPECT_EQ(Core::Lives->LivesRemaining, livesBefore);
    Lose();
    // This offer is up but its button was not clicked, so the answer matches no request of its own
    // and the popup must stay.
    ADManager::Instance->Video_CallBack("1");
    Step();
    EXPECT_TRUE(Shown(&offer->gameObject()));
    EXPECT_EQ(Sequences::LevelLose->ContinueCount(), 0u);
    // The sink has been recording since the first game, so this covers the late answers in every
    // game so far.
    for (const auto& e : events.events()) EXPECT_NE(e.name, "continueUsed");

    // The offer of this loss still continues with its own request.
    Step();
    ASSERT_TRUE(Click(offer->continueObj));
    ADManager::Instance->Video_CallBack("1");
    Step();
    EXPECT_EQ(Sequences::LevelLose->ContinueCount(), 1u);
    EXPECT_TRUE(Core::PlayerInput->CanFire());
    Core::AnalyticsManager->sink = nullptr;
}

TEST_F(ContinueOfferTest, RestartPlaysTheSameLevelAgainWithoutTheFrontEnd) {
    Levels::Manager->SetLevel(2);
    StartAndLose();
    Step();
    const int failsBefore = Core::PlayerStats->fails;
    const int attemptsBefore = Core::PlayerStats->attempts;
    ASSERT_TRUE(Click(offer->restartObj));
    EXPECT_FALSE(Shown(&offer->gameObject()));
    EXPECT_TRUE(Core::GameFlow->IsGameRunning());
    EXPECT_FALSE(Core::ScreenManager->IsShowingFrontEnd());
    EXPECT_EQ(Core::PlayerStats->fails, failsBefore + 1);
    // Leaving the offer by restart books the lost game as a fail and the replay as a new attempt,
    // one each.
    EXPECT_EQ(Core::PlayerStats->attempts, attemptsBefore + 1);
    EXPECT_EQ(Levels::Manager->CurrentLevel, 2);
}

TEST_F(ContinueOfferTest, BackEndsTheGameAsLost) {
    StartAndLose();
    Step();
    ASSERT_TRUE(Click(offer->backObj));
    EXPECT_FALSE(Shown(&offer->gameObject()));
    EXPECT_FALSE(Core::GameFlow->IsGameRunning());
    Step(2);
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
}

TEST_F(ContinueOfferTest, WinPopupNamesTheLevelJustWon) {
    WinPopup& win = Single<WinPopup>();
    // Setup takes the number to display as it is: 5 gives "关卡 5", with no step from a zero-based
    // level.
    win.Setup(5);
    EXPECT_EQ(TextOf(win.levelText), "关卡 5");
}

}  // namespace
}  // namespace RingtowerTest
