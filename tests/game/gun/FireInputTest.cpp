/*
 * Checks the path from a pointer press to a painted section, along with the ball count and the
 * column of markers that displays it. A press spends a ball at once, but the hit is decided when
 * the ball lands, so the tests tap, turn the tower and step frames in a chosen order. Completing a
 * ring also waits for landings and not for the last ball to be fired. Most state is read through
 * the fixture's gun, ball and section accessors.
 */
#include <gtest/gtest.h>

#include "game/core/gun/Bullet.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/GoodHitSequence.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/time/WallClock.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using namespace Ringtower;

class FireInputTest : public RingtowerTest::PlayFixture {
protected:
    // Counts what the column displays, apart from BulletsRemaining, so a test can tell when the
    // display and the real count disagree.
    int FilledMarkers() {
        int n = 0;
        for (Bullet* b : Balls().activeBullets) n += b->IsFilled() ? 1 : 0;
        return n;
    }
};

TEST_F(FireInputTest, APressHeldDownFiresOnceAndTheNextShotNeedsARelease) {
    PlayUntilFiring();
    // With the spin held, the section passed to Face stays in front while frames are stepped.
    HoldSpin();
    const int balls = Balls().BulletsRemaining;
    const auto shots = Gun().ShotsFired();
    const int fired = Core::PlayerStats->paintFired;

    Face(Unpainted());
    PointerDown();
    Step(30);  // held for half a second
    EXPECT_EQ(Gun().ShotsFired(), shots + 1);
    EXPECT_EQ(Balls().BulletsRemaining, balls - 1);
    EXPECT_EQ(Core::PlayerStats->paintFired, fired + 1);

    // Letting go must not fire by itself; it only makes the next press count as a new one.
    PointerUp();
    Step();
    EXPECT_EQ(Gun().ShotsFired(), shots + 1);
    // The first ball may have painted the front section by now, so another one is chosen for the
    // second shot.
    Face(Unpainted(FrontIndex()));
    PointerDown();
    Step();
    EXPECT_EQ(Gun().ShotsFired(), shots + 2);
    EXPECT_EQ(Balls().BulletsRemaining, balls - 2);
}

TEST_F(FireInputTest, ATapWithTheGateClosedOrTheGunUnloadedDoesNothingAtAll) {
    PlayUntilFiring();
    HoldSpin();
    Face(Unpainted());
    const int front = FrontIndex();
    const int balls = Balls().BulletsRemaining;
    const auto shots = Gun().ShotsFired();
    const int fired = Core::PlayerStats->paintFired;

    struct Case {
        const char* name;
        bool gate;
        bool loaded;
    };
    // Each case breaks one of the two conditions and keeps the other, so neither check can hide
    // behind the other.
    for (const Case& c : {Case{"gate closed", false, true}, Case{"gun unloaded", true, false}}) {
        SCOPED_TRACE(c.name);
        c.gate ? Core::PlayerInput->StartFiring() : Core::PlayerInput->StopFiring();
        Gun().ShowLoadObject(c.loaded);
        Tap();
        // Allows a full flight time, so a ball fired by mistake would land and show up as a hit.
        WaitForLanding();
        EXPECT_EQ(Gun().ShotsFired(), shots);
        EXPECT_EQ(Balls().BulletsRemaining, balls);
        EXPECT_EQ(FilledMarkers(), balls);
        EXPECT_EQ(Core::PlayerStats->paintFired, fired);
        EXPECT_FALSE(Section(front).IsHit);
    }
}

TEST_F(FireInputTest, TheBallPaintsTheSectionInFrontWhenItArrivesNotAtTheTap) {
    PlayUntilFiring();
    const int atTap = Unpainted();
    // Excluding the first choice gives two different sections, which lets the result show which
    // moment decided the hit.
    const int atArrival = Unpainted(atTap);
    HoldSpin();
    Face(atTap);
    Tap();
    Face(atArrival);  // the tower turns while the ball flies
    WaitForLanding();
    EXPECT_TRUE(Section(atArrival).IsHit);
    EXPECT_FALSE(Section(atTap).IsHit);
}

TEST_F(FireInputTest, TheTravelTimeRunsOnScaledTime) {
    PlayUntilFiring();
    const int target = Unpainted();
    HoldSpin();
    Face(target);
    scene().clock().SetTimeScale(0.5f);
    Tap();
    // At half speed a 60 Hz frame advances the ball by 0.5/60 s, so a travel time of 0.25 s would
    // take 30 frames. The checks fall about four frames before and two after the landing; a flight
    // on unscaled time would land in half the frames and fail the first.
    const double travelFrames = Travel() / (0.5 / 60.0);
    Step(static_cast<int>(travelFrames) - 4);
    EXPECT_FALSE(Section(target).IsHit);
    Step(6);
    EXPECT_TRUE(Section(target).IsHit);
}

TEST_F(FireInputTest, TheColumnShowsOneMarkerPerBallAndReusesMarkersOnTheNextRing) {
    // The extra life is granted as a level begins, so the end time has to be set before then for
    // the bad hit below not to lose the level.
    BeforeFirstLevel([] { Core::Lives->ExtraLifeEndTime = Engine::WallClock::Now() + std::chrono::hours(1); });
    PlayUntilFiring();
    HoldSpin();
    Balls().NewLevel(7);
    // Markers appear one per interval; seven need seven, and the eighth is slack.
    StepSeconds(8 * BulletManager::kAppearInterval);
    ASSERT_EQ(Balls().activeBullets.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        Bullet* marker = Balls().activeBullets[static_cast<std::size_t>(i)];
        // Markers stack upwards 50 units apart, so marker 3 sits at 150.
        EXPECT_FLOAT_EQ(marker->transform().localPosition.y, 50.0f * static_cast<float>(i)) << "marker " << i;
        EXPECT_TRUE(marker->IsFilled()) << "marker " << i;
    }

    // A shot empties the topmost filled marker; a bad hit (survived on the extra life) fills it again.
    const int target = Unpainted();
    ShootAt(target);
    EXPECT_EQ(Balls().BulletsRemaining, 6);
    EXPECT_FALSE(Balls().activeBullets[6]->IsFilled());
    EXPECT_TRUE(Balls().activeBullets[5]->IsFilled());
    HoldSpin();
    Face(target);  // painted already: a bad hit
    Tap();
    // Read before the ball lands: the tap spends a ball, 6 to 5, and empties marker 5. The bad
    // landing then gives it back, 5 to 6, and refills that same marker.
    EXPECT_EQ(Balls().BulletsRemaining, 5);
    EXPECT_FALSE(Balls().activeBullets[5]->IsFilled());
    WaitForLanding();
    EXPECT_EQ(Balls().BulletsRemaining, 6);
    EXPECT_TRUE(Balls().activeBullets[5]->IsFilled());
    EXPECT_FALSE(Balls().activeBullets[6]->IsFilled());

    // Five balls next: markers 0-4 come back recoloured, 5 and 6 leave once the column is full.
    std::vector<Bullet*> before = Balls().activeBullets;
    Balls().NewLevel(5);
    EXPECT_EQ(Balls().activeBullets.size(), 7u);
    StepSeconds(6 * BulletManager::kAppearInterval);
    ASSERT_EQ(Balls().activeBullets.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Balls().activeBullets[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(before[5]->gameObject().activeSelf());
    EXPECT_FALSE(before[6]->gameObject().activeSelf());
}

TEST_F(FireInputTest, BallsInFlightCompleteTheRingOnceWhenTheLastLandsAndNoBallIsLeftToFire) {
    PlayUntilFiring();
    HoldSpin();
    ASSERT_EQ(Balls().BulletsRemaining, 3);  // the first ring of the first level
    std::vector<int> targets{Unpainted()};
    targets.push_back(Unpainted(targets[0]));
    targets.push_back(Unpainted(targets[1]));

    Face(targets[0]);
    // Each tap takes its ball at once, so the count reaches 0 while the ring still has no hits.
    for (int i = 0; i < 3; ++i) Tap();  // all three in flight together
    EXPECT_EQ(Balls().BulletsRemaining, 0);
    const auto shots = Gun().ShotsFired();
    Tap();  // the gate is still open, but no ball is left
    EXPECT_EQ(Gun().ShotsFired(), shots);

    const auto ringsBefore = Sequences::GoodHit->RingsCompleted();
    for (int k = 0; k < 3; ++k) {
        Face(targets[static_cast<std::size_t>(k)]);
        // The balls land in firing order, so each target is turned to the front in time for its
        // own ball.
        ASSERT_TRUE(StepUntil([&] { return Section(targets[static_cast<std::size_t>(k)]).IsHit; }, 30)) << "ball " << k;
        // The ring advances on the third landing only: CurrentFloor stays 0 after balls 0 and 1
        // and becomes 1 after ball 2.
        EXPECT_EQ(LevelState().CurrentFloor, k == 2 ? 1 : 0) << "after ball " << k;
    }
    // Extra time in which a second completion of the same ring would show as another floor or a
    // higher count.
    StepSeconds(0.5);
    EXPECT_EQ(LevelState().CurrentFloor, 1);
    EXPECT_EQ(Sequences::GoodHit->RingsCompleted(), ringsBefore + 1);
}

TEST_F(FireInputTest, WithOneBallPerFloorEveryRingIsCompleteAfterOneGoodHit) {
    BeforeFirstLevel([] { Core::DebugSettings->OneBulletPerFloor = true; });
    PlayUntilFiring();
    EXPECT_EQ(Balls().BulletsRemaining, 1);
    ShootAt(Unpainted());
    EXPECT_EQ(LevelState().CurrentFloor, 1);
    // Waits for the second ring, to show that the setting applies beyond the first.
    PlayUntilFiring();
    EXPECT_EQ(Balls().BulletsRemaining, 1);
}

}  // namespace
