/*
 * Runs gem placement, collection, the counter and saving against a live game scene. The placement
 * test sets the current ring and samples CalculateGemsToPlace directly, while the others play up
 * to the firing state and then shoot or call the manager. A collect, award or spend changes the
 * total at once and the counter text follows, so the tests read both. The saving tests look at the
 * stored record or rebuild the scene and read the total back.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/core/flow/GameFlow.h"
#include "game/core/gems/Gem.h"
#include "game/core/gems/GemManager.h"
#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/sequences/SavedRecord.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using namespace Ringtower;

class GemsTest : public RingtowerTest::PlayFixture {
protected:
    GemManager& Gems() { return *Core::GemManager; }
    std::string Counter() { return Gems().gemCounterText->text(); }
};

TEST_F(GemsTest, EachRingGetsOneToThreeGemsByItsIndexAndNeverOnAPaintedSection) {
    PlayUntilFiring();
    LevelDataPreSplat layout;
    layout.PreSplatList = {0, 9, 17};
    LevelDataPreSplat nearlyFull;
    // Leaves section 5 as the one free place, so the free space limits the count: ring 3 may
    // otherwise draw up to three gems but gets one here.
    for (int i = 0; i < 18; ++i)
        if (i != 5) nearlyFull.PreSplatList.push_back(i);

    struct Case {
        int floor;
        const LevelDataPreSplat* layout;
        std::set<int> counts;  // every count that must come up, and nothing else
    };
    // Ring 0 gets none; after that the draw runs from 1 to the ring index, stopping at 3, so ring
    // 2 gives 1 or 2 and ring 7 still gives 1 to 3.
    const Case cases[] = {
        {0, &layout, {0}},       {1, &layout, {1}},       {2, &layout, {1, 2}},
        {3, &layout, {1, 2, 3}}, {7, &layout, {1, 2, 3}}, {3, &nearlyFull, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        LevelState().CurrentFloor = c.floor;
        std::set<int> seen;
        // The count is random, so a single call says little; 300 draws make it all but certain
        // that each permitted count turns up.
        for (int draw = 0; draw < 300; ++draw) {
            std::vector<int> gems = Gems().CalculateGemsToPlace(*c.layout);
            seen.insert(static_cast<int>(gems.size()));
            // The set drops duplicates, so equal sizes mean no section was drawn twice.
            std::set<int> distinct(gems.begin(), gems.end());
            EXPECT_EQ(distinct.size(), gems.size());
            for (int g : gems) {
                EXPECT_FALSE(c.layout->Paints(g)) << "gem on painted section " << g;
                EXPECT_GE(g, 0);
                EXPECT_LT(g, 18);
            }
        }
        EXPECT_EQ(seen, c.counts);
    }
    LevelState().CurrentFloor = 3;
    EXPECT_EQ(Gems().CalculateGemsToPlace(nearlyFull), std::vector<int>{5});
}

TEST_F(GemsTest, TheFirstRingHasNoGemsAndAGoodHitOnAGemCollectsItAtOnce) {
    // Set before the level deals its balls, so one good hit is enough to finish the first ring.
    BeforeFirstLevel([] { Core::DebugSettings->OneBulletPerFloor = true; });
    PlayUntilFiring();
    EXPECT_TRUE(Gems().gemList.empty());
    for (int i = 0; i < 18; ++i) EXPECT_EQ(Section(i).attachedGem, nullptr);
    ShootAt(Unpainted());
    Core::DebugSettings->OneBulletPerFloor = false;
    PlayUntilFiring();

    // The second ring carries exactly one gem, on an unpainted section.
    ASSERT_EQ(Gems().gemList.size(), 1u);
    int withGem = -1;
    for (int i = 0; i < 18; ++i)
        if (Section(i).attachedGem) withGem = i;
    ASSERT_GE(withGem, 0);
    EXPECT_FALSE(Section(withGem).IsHit);
    Gem* gem = Section(withGem).attachedGem;
    // The gem's section is shot twice, so the ring needs balls to spare; with a single ball the
    // first hit would complete it.
    Balls().NewLevel(4);
    StepSeconds(0.1);

    const int before = Gems().Gems;
    ShootAt(withGem);
    EXPECT_EQ(Gems().Gems, before + 1);
    EXPECT_EQ(Counter(), std::to_string(before + 1));
    EXPECT_TRUE(gem->gemAnimation->IsPlaying("GemCollect"));

    // A bad hit on that section collects nothing more.
    ShootAt(withGem);
    EXPECT_EQ(Sequences::BadHit->BadHitCount(), 1u);
    EXPECT_EQ(Gems().Gems, before + 1);
}

TEST_F(GemsTest, AnAwardRollsTheCounterOverHalfASecondAndIsSavedAtOnce) {
    PlayUntilFiring();
    // Gives the roll a known start, since SetGems shows its value without rolling.
    Gems().SetGems(100);
    EXPECT_EQ(Counter(), "100");
    Gems().AwardGems(250);
    EXPECT_EQ(Gems().Gems, 350);
    // No frame has been stepped since the award, so the record must have been written inside
    // AwardGems. The default of -1 makes a missing entry fail.
    nlohmann::json record = RingtowerTest::SavedGameRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record.value("gems", -1), 350);

    int last = 100;
    const double start = scene().clock().time();
    // The shown value may pause but not fall back, and the time limit ends the loop if 350 is not
    // reached.
    while (Counter() != "350") {
        Step();
        const int shown = std::stoi(Counter());
        EXPECT_GE(shown, last);
        last = shown;
        ASSERT_LT(scene().clock().time() - start, 0.6);
    }
    EXPECT_GE(scene().clock().time() - start, 0.45);
    StepSeconds(0.5);
    EXPECT_EQ(Counter(), "350");

    // A spend rolls down the same way.
    Gems().SpendGems(50);
    EXPECT_EQ(Gems().Gems, 300);
    // A quarter of a second is about halfway through the roll, so the text must lie strictly
    // between 350 and 300.
    StepSeconds(0.25);
    const int midway = std::stoi(Counter());
    EXPECT_GT(midway, 300);
    EXPECT_LT(midway, 350);
    StepSeconds(0.3);
    EXPECT_EQ(Counter(), "300");
}

TEST_F(GemsTest, CollectedGemsAreKeptByTheEndOfGameSave) {
    PlayUntilFiring();
    // A null gem still adds one to the total, so no gem has to be found and shot first.
    Gems().CollectGem(static_cast<Gem*>(nullptr));
    Gems().CollectGem(static_cast<Gem*>(nullptr));
    EXPECT_EQ(Counter(), "2");
    Core::GameFlow->EndGame(false);
    Build();  // a new launch over the same data folder
    Step(3);
    EXPECT_EQ(Gems().Gems, 2);
    EXPECT_EQ(Counter(), "2");
}

}  // namespace
