/*
 * Drives the rating pop-up by clicks, the back button and taps, and checks what stays behind in
 * the store. Choosing a star only changes the pop-up; the rate button is what writes the HasRated
 * key, and later starts look at whether that key exists. The pop-up also holds back the front end
 * while it is up. Tests open it directly by activating its object.
 */
#include <gtest/gtest.h>

#include "game/frontend/rating/RateGamePopup.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/rating/RatingStar.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

class RatingTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        LaunchReturningPlayer();
        popup = &Single<RateGamePopup>();
    }
    void Open() {
        popup->gameObject().SetActive(true);
        Step();
    }
    std::vector<bool> Filled() {
        std::vector<bool> out;
        // Listed from the first star to the fifth, so the index in the result is the star's number
        // minus one.
        for (Engine::GameObject* s :
             {popup->star1Obj, popup->star2Obj, popup->star3Obj, popup->star4Obj, popup->star5Obj})
            out.push_back(Shown(s->GetComponent<RatingStar>()->filledObj));
        return out;
    }
    // Belongs to the launch made in SetUp. Tests that call Launch() again do not touch it
    // afterwards.
    RateGamePopup* popup = nullptr;
};

TEST_F(RatingTest, StarsLightUpToTheOneChosen) {
    Open();
    EXPECT_FALSE(Shown(popup->rateButtonObj));
    ASSERT_TRUE(Click(popup->star4Obj));
    EXPECT_EQ(popup->currentRating, 4);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, true, false}));
    // Choosing a lower star also has to put out the ones above it, here the third and fourth.
    ASSERT_TRUE(Click(popup->star2Obj));
    EXPECT_EQ(popup->currentRating, 2);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(Shown(popup->rateButtonObj));
    EXPECT_TRUE(Shown(&popup->gameObject()));
}

TEST_F(RatingTest, LaterSavesNothingAndRateIsRememberedForGood) {
    Open();
    ASSERT_TRUE(Click(popup->laterButtonObj));
    EXPECT_FALSE(Shown(&popup->gameObject()));
    EXPECT_FALSE(Store().HasKey("HasRated"));
    EXPECT_FALSE(Core::RatingManager->HasRatedGame());

    Open();
    // The back button closes the pop-up with the same result as the later button: nothing is
    // stored.
    PressBack();
    EXPECT_FALSE(Shown(&popup->gameObject()));
    EXPECT_FALSE(Store().HasKey("HasRated"));

    Open();
    ASSERT_TRUE(Click(popup->star5Obj));
    ASSERT_TRUE(Click(popup->rateButtonObj));
    EXPECT_FALSE(Shown(&popup->gameObject()));
    EXPECT_TRUE(Core::RatingManager->HasRatedGame());
    EXPECT_EQ(Store().GetString("HasRated"), R"({"hasRatedGame":true})");

    // The new launch shows that the answer comes from the store and not from the manager's memory.
    Launch();
    Step(3);
    EXPECT_TRUE(Core::RatingManager->HasRatedGame());
}

TEST_F(RatingTest, StoredValueOfAnyContentCountsAsRated) {
    // Only the presence of the key counts, so even a record that says false, or an empty text,
    // means rated.
    for (const char* content : {"", "false", R"({"hasRatedGame":false})", "not json at all"}) {
        Store().SetString("HasRated", content);
        Launch();
        Step(3);
        EXPECT_TRUE(Core::RatingManager->HasRatedGame()) << '"' << content << '"';
    }
}

TEST_F(RatingTest, FrontEndWaitsWhileThePopupIsUp) {
    ASSERT_TRUE(PlayUntilFiring());
    popup->gameObject().SetActive(true);
    EXPECT_TRUE(Core::RatingManager->IsShowingRatingPopup());
    Core::GameFlow->EndGame(false);
    // Gives the front end time to appear if it did not wait for the pop-up.
    Step(10);
    EXPECT_FALSE(Core::ScreenManager->IsShowingFrontEnd());
    TapAt({5, 5});  // the tint, away from the panel
    Step(2);
    EXPECT_FALSE(Core::RatingManager->IsShowingRatingPopup());
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
}

}  // namespace
}  // namespace RingtowerTest
