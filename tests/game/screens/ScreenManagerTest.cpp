/*
 * Checks how the front end's strip of pages moves under taps, swipes and direct calls, and which
 * parts of the screen show with it. The strip's left anchor is the main measure: page p rests at
 * -p, so the four pages reach from 0 to -3. The fixture launches the scene and keeps a pointer to
 * its ScreenManager; the tests then feed input, step frames and compare the strip's position and
 * destination with the one lit button. A glide takes several frames, so a test lets the strip
 * settle before it reads where a glide ended.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/frontend/screens/Btn_FrontEndNavigation.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/CaseName.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using Ringtower::Btn_FrontEndNavigation;
using Ringtower::ScreenManager;

class ScreenManagerTest : public FrontEndFixture {
protected:
    // The manager is looked up last, since it belongs to the scene that the launch brings up.
    void SetUp() override {
        FrontEndFixture::SetUp();
        LaunchReturningPlayer();
        sm = &Single<ScreenManager>();
    }

    // Lets the strip glide until it rests.
    void Settle() { StepSeconds(3); }

    float StripLeft() { return sm->frontEndScreens->GetComponent<Engine::RectTransform>()->anchorMin.x; }
    // Gives the index only when exactly one button is lit. None or several give -100, which equals
    // no page, so a second lit button fails the test instead of hiding behind the last index
    // found.
    int LitButton() {
        int lit = -1, count = 0;
        for (std::size_t i = 0; i < sm->buttonListLeftToRight.size(); ++i)
            if (Shown(sm->buttonListLeftToRight[i]->activeObj)) {
                lit = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? lit : -100;
    }
    // ASSERT_TRUE in a helper leaves only the helper, so the caller has to check for itself that
    // the page was reached, as the swipe test does with LitButton.
    void GoToPage(int page) {
        ASSERT_TRUE(Click(&sm->buttonListLeftToRight[static_cast<std::size_t>(page)]->gameObject()));
        Settle();
    }

    ScreenManager* sm = nullptr;
};

TEST_F(ScreenManagerTest, StartsOnTheFirstPageWithItsButtonLit) {
    EXPECT_EQ(sm->PageCount(), 4);
    EXPECT_FLOAT_EQ(StripLeft(), 0);
    EXPECT_FLOAT_EQ(sm->frontEndScreens->GetComponent<Engine::RectTransform>()->anchorMax.x, 4);
    EXPECT_EQ(LitButton(), 0);
    EXPECT_TRUE(Shown(sm->bottomNavigation));
    EXPECT_FALSE(Shown(sm->gameScreen));
    EXPECT_TRUE(Shown(sm->gemCounter));
}

struct SwipeCase {
    int startPage;
    float dx;  // screen widths, negative = finger to the left
    int expectedPage;
};

class ScreenSwipeTest : public ScreenManagerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ScreenSwipeTest, SwipeChangesThePageOnlyPastAThird) {
    const SwipeCase c = GetParam();
    if (c.startPage != 0) GoToPage(c.startPage);
    ASSERT_EQ(LitButton(), c.startPage);
    // For {2, -0.45, 3} the strip rests at -2, is dragged to about -2.45, and after the release
    // glides on to -3 with button 3 lit.
    Swipe(0.5f, c.dx);
    Settle();
    EXPECT_FLOAT_EQ(StripLeft(), static_cast<float>(-c.expectedPage));
    EXPECT_FLOAT_EQ(sm->destinationPos, static_cast<float>(-c.expectedPage));
    EXPECT_EQ(LitButton(), c.expectedPage);
}

// -0.30 springs back and -0.40 turns the page, so these cases bracket the limit without pinning
// its exact value.
INSTANTIATE_TEST_SUITE_P(Thresholds, ScreenSwipeTest,
                         ::testing::Values(SwipeCase{0, -0.08f, 0},  // below the drag distance: no scroll
                                           SwipeCase{0, -0.30f, 0},  // springs back
                                           SwipeCase{0, -0.40f, 1},  // next page to the right
                                           SwipeCase{1, 0.40f, 0},   // back to the left
                                           SwipeCase{0, 0.45f, 0},   // nothing left of the first page
                                           SwipeCase{3, -0.45f, 3},  // nothing right of the last page
                                           SwipeCase{2, -0.45f, 3}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             // GoogleTest needs unique case names and the expected page is not
                             // part of this one, so a new case must differ from the others in
                             // start page or distance.
                             return RingtowerTest::CaseName("from page " + std::to_string(info.param.startPage) +
                                                            " by " + RingtowerTest::Number(info.param.dx));
                         });

TEST_F(ScreenManagerTest, ShortMoveDoesNotScrollWhileHeld) {
    Engine::Input& in = scene().input();
    const float w = in.screenSize().x;
    in.SetPointer(true, {0.5f * w, 200});
    Step();
    // The finger moves 0.05 of the width, less than the 0.08 that already causes no scroll in the
    // swipe cases, so the strip must stay at exactly 0 during the hold.
    in.SetPointer(true, {0.45f * w, 200});
    Step(5);
    EXPECT_FLOAT_EQ(StripLeft(), 0);
    in.SetPointer(false, {0.45f * w, 200});
    Step();
    EXPECT_EQ(LitButton(), 0);
}

TEST_F(ScreenManagerTest, StripFollowsTheFingerWithinTheEndPages) {
    Engine::Input& in = scene().input();
    const float w = in.screenSize().x;
    in.SetPointer(true, {0.9f * w, 200});
    Step();
    in.SetPointer(true, {0.6f * w, 200});
    Step();
    // 0.6 - 0.9 = -0.3: once a drag counts, the strip moves by the whole way since the press,
    // including the part below the drag distance.
    EXPECT_NEAR(StripLeft(), -0.3f, 1e-4);
    // Right of the first page the strip stays where it was.
    in.SetPointer(true, {0.95f * w, 200});
    // The finger is now 0.05 right of the press, which would put the strip at +0.05. That position
    // is ignored, not clamped to 0, so -0.3 remains.
    Step();
    EXPECT_NEAR(StripLeft(), -0.3f, 1e-4);
    in.SetPointer(false, {0.95f * w, 200});
    Step();
    Settle();
    EXPECT_FLOAT_EQ(StripLeft(), 0);
}

TEST_F(ScreenManagerTest, NavigationButtonGlidesToItsPage) {
    ASSERT_TRUE(Click(&sm->buttonListLeftToRight[2]->gameObject()));
    // The destination is already set when the click returns; the strip follows over the next
    // frames, so after one step it lies strictly between 0 and -2.
    EXPECT_FLOAT_EQ(sm->destinationPos, -2);
    Step();
    const float first = StripLeft();
    EXPECT_LT(first, 0);
    EXPECT_GT(first, -2);
    Settle();
    EXPECT_FLOAT_EQ(StripLeft(), -2);
    EXPECT_EQ(LitButton(), 2);
}

TEST_F(ScreenManagerTest, DestinationsStayOnWholePages) {
    sm->GotoScreenAtPosition(-7);
    EXPECT_FLOAT_EQ(sm->destinationPos, -3);
    sm->GotoScreenAtPosition(2);
    EXPECT_FLOAT_EQ(sm->destinationPos, 0);

    // A swipe begun mid-glide starts between pages; it still ends on one.
    sm->GotoScreenAtPosition(-3);
    StepUntil([&] { return StripLeft() < -2.4f; });
    // Makes sure the strip is still between pages when the swipe begins; at rest on -3 the case
    // would prove nothing.
    ASSERT_GT(StripLeft(), -2.9f);
    Swipe(0.5f, -0.45f, 4);
    EXPECT_EQ(sm->destinationPos, std::round(sm->destinationPos));
    EXPECT_GE(sm->destinationPos, -3);
    Settle();
    EXPECT_FLOAT_EQ(StripLeft(), -3);
    EXPECT_EQ(LitButton(), 3);

    sm->GotoScreenAtPosition(0);
    StepUntil([&] { return StripLeft() > -0.6f; });
    ASSERT_LT(StripLeft(), -0.1f);
    Swipe(0.5f, 0.12f, 2);  // springs back to a start that lies between pages
    Settle();
    EXPECT_FLOAT_EQ(StripLeft(), std::round(StripLeft()));
}

TEST_F(ScreenManagerTest, HidingAndShowingAgainRunsOneRoutine) {
    sm->ShowFrontEndScreens(false);
    EXPECT_FALSE(sm->IsShowingFrontEnd());
    EXPECT_FALSE(Shown(sm->frontEndScreens));
    EXPECT_FALSE(Shown(sm->bottomNavigation));
    EXPECT_TRUE(Shown(sm->gameScreen));
    // Counted while the front end is hidden, so the baseline leaves out the routine that showing
    // starts. Two shows in a row may add only one.
    const std::size_t without = sm->runningRoutineCount();
    sm->ShowFrontEndScreens(true);
    sm->ShowFrontEndScreens(true);
    EXPECT_EQ(sm->runningRoutineCount(), without + 1);
    EXPECT_FALSE(Shown(sm->gameScreen));
    EXPECT_TRUE(Shown(sm->gemCounter));
}

TEST_F(ScreenManagerTest, BackKeyOnTheFrontEndDoesNothing) {
    PressBack();
    Step(2);
    EXPECT_TRUE(sm->IsShowingFrontEnd());
    EXPECT_FALSE(Ringtower::Core::GameFlow->IsGameRunning());
    EXPECT_FALSE(Shown(Named("PauseMenu")));
}

}  // namespace
}  // namespace RingtowerTest
