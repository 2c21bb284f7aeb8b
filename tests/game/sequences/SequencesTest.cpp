/*
 * Plays the level's sequences end to end: the intro card, good and bad hits, the loss with its
 * continue offer, the step to the next ring and the fireworks after a win. Tests prepare lives,
 * level or debug settings before the first level, step until the gun can fire, then shoot at
 * chosen sections. Results are read from the shared registries: the ball count, the floor counter,
 * the lives, whether firing and spinning are allowed, and the material on a section. Much of the
 * checking is about timing, as sequences hold input back for a set pause before they hand over.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/colours/ColorManager.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/lives/LifeObject.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using namespace Ringtower;

class SequencesTest : public RingtowerTest::PlayFixture {
protected:
    LevelLoseSequence& Lose() { return *Sequences::LevelLose; }
    // Symbol 0 plays its animation on the hit that loses the level, symbol 1 on the hit that an
    // extra life absorbs.
    bool LossAnimPlaying(int symbol) {
        return Core::Lives->lifeObjects.at(static_cast<std::size_t>(symbol))->loseLifeAnim->IsPlaying();
    }
    // Gives the material object itself, so the tests compare by identity and not by colour.
    const Engine::Material* SurfaceOf(int section) { return Section(section).paintModelRenderer->sharedMaterial(); }
    // Collects the indexes of all painted sections as a set, so that the paint of a whole ring can
    // be compared before and after a continue.
    std::set<int> Painted() {
        std::set<int> out;
        for (int i = 0; i < static_cast<int>(Ring().cylinderSections.size()); ++i)
            if (Section(i).IsHit) out.insert(i);
        return out;
    }
    // Fires at a painted section and lets the ball land: a bad hit.
    void MissOn(int painted) {
        ASSERT_TRUE(Section(painted).IsHit);
        ShootAt(painted);
    }
};

TEST_F(SequencesTest, ARingOfFiveBallsIsCompleteAfterExactlyFiveGoodHits) {
    PlayUntilFiring();
    HoldSpin();
    // Replaces the level's own ball count with 5, so the loop does not depend on the level data.
    Balls().NewLevel(5);
    StepSeconds(0.1);
    for (int hit = 1; hit <= 5; ++hit) {
        ShootAt(Unpainted());
        // The floor counter stays at 0 for hits 1 to 4 and moves to 1 on the fifth.
        EXPECT_EQ(LevelState().CurrentFloor, hit == 5 ? 1 : 0) << "after good hit " << hit;
    }
    // A ring ends when its balls are used up, not when every section is painted, so an unpainted
    // section can still be found.
    EXPECT_GE(Unpainted(), 0) << "sections may stay unpainted";
    EXPECT_FALSE(Core::PlayerInput->CanFire());
    EXPECT_FALSE(Gun().IsOn());
}

TEST_F(SequencesTest, WithoutAnExtraLifeTheFirstBadHitLosesTheLevelAndOpensTheOfferAfterItsPause) {
    PlayUntilFiring();
    ASSERT_EQ(Core::Lives->LivesRemaining, 0);
    const int first = Unpainted();
    // The first shot paints the section; the second, at the same section, is therefore a bad hit.
    ShootAt(first);
    MissOn(first);

    EXPECT_TRUE(LossAnimPlaying(0));
    EXPECT_TRUE(Lose().IsWaitingForContinue());
    EXPECT_FALSE(Core::PlayerInput->CanFire());
    EXPECT_TRUE(Core::SpinManager->pauseSpin);
    EXPECT_EQ(SurfaceOf(first), Core::ColorManager->BadHitMaterial().get());
    ASSERT_NE(Lose().loseScreenObject, nullptr);
    // The offer exists from the start of the loss but stays hidden until the pause below has run
    // out.
    EXPECT_FALSE(Lose().loseScreenObject->activeSelf());

    StepSeconds(Lose().pauseBeforeContinueScreen);
    EXPECT_TRUE(Lose().loseScreenObject->activeSelf());
    auto* popup = Lose().loseScreenObject->GetComponent<TryAgainPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->text(), "关卡 1");
    EXPECT_EQ(SurfaceOf(first), Core::ColorManager->BadHitMaterial().get()) << "the losing section keeps its look";
}

TEST_F(SequencesTest, WithAnExtraLifeABadHitGivesTheBallBackPausesBrieflyAndTheSecondLosesTheLevel) {
    // The end time is set before the first level because the level must already start with one
    // life remaining; an hour leaves ample room for the test.
    BeforeFirstLevel([] { Core::Lives->ExtraLifeEndTime = Engine::WallClock::Now() + std::chrono::hours(1); });
    PlayUntilFiring();
    ASSERT_EQ(Core::Lives->LivesRemaining, 1);
    const int first = Unpainted();
    ShootAt(first);
    // Taken after the good hit and before the bad one: the bad hit must leave this number
    // unchanged, since its ball is given back.
    const int balls = Balls().BulletsRemaining;

    HoldSpin();
    Face(first);
    Tap();
    // The shot is spelled out here instead of using MissOn, so that stepping stops on the frame in
    // which the bad hit is counted and the pause can be measured from there.
    ASSERT_TRUE(StepUntil([&] { return Sequences::BadHit->BadHitCount() == 1; }, 30));
    EXPECT_TRUE(LossAnimPlaying(1));
    EXPECT_FALSE(LossAnimPlaying(0));
    EXPECT_EQ(Balls().BulletsRemaining, balls);
    EXPECT_FALSE(Lose().IsWaitingForContinue());
    EXPECT_FALSE(Core::PlayerInput->CanFire());
    EXPECT_EQ(SurfaceOf(first), Core::ColorManager->BadHitMaterial().get());

    EXPECT_TRUE(Core::SpinManager->pauseSpin);
    // Three frames before the end of the pause firing is still blocked; the four frames that
    // follow pass the end by one, and firing and spinning must be back.
    StepSeconds(Sequences::BadHit->timeBeforeRepaint - 3.0 / 60.0);
    EXPECT_FALSE(Core::PlayerInput->CanFire());
    StepSeconds(4.0 / 60.0);
    EXPECT_TRUE(Core::PlayerInput->CanFire());
    EXPECT_FALSE(Core::SpinManager->pauseSpin);
    // Once the pause is over the section gets its own paint back, in contrast to the losing
    // section, which keeps the bad-hit look while the offer is up.
    EXPECT_EQ(SurfaceOf(first), Section(first).paintFillMaterial.get());

    // The extra life is used up, so the same mistake now takes the losing path with symbol 0.
    MissOn(first);
    EXPECT_TRUE(LossAnimPlaying(0));
    EXPECT_TRUE(Lose().IsWaitingForContinue());
    StepSeconds(Lose().pauseBeforeContinueScreen);
    EXPECT_TRUE(Lose().IsOfferShown());
}

TEST_F(SequencesTest, AContinueKeepsTheRingItsPaintAndTheFloorCounterAndGivesTheLosingBallBack) {
    // One ball per floor finishes ring 0 with a single hit. The setting is turned off again on the
    // next ring, which then gets four balls, so that it can be lost while partly painted.
    BeforeFirstLevel([] { Core::DebugSettings->OneBulletPerFloor = true; });
    PlayUntilFiring();
    ShootAt(Unpainted());  // ring 0 done
    PlayUntilFiring();
    Core::DebugSettings->OneBulletPerFloor = false;
    HoldSpin();
    Balls().NewLevel(4);
    StepSeconds(0.1);
    ShootAt(Unpainted());
    ASSERT_EQ(LevelState().CurrentFloor, 1);

    // The pointer is kept to prove that the continue goes on with the same ring object and not
    // with a rebuilt one that looks alike.
    Cylinder* ring = Tower().CurrentCylinder;
    const int rings = Tower().CylinderCount();
    const std::set<int> painted = Painted();
    const int ballsBeforeLosingShot = Balls().BulletsRemaining;
    const int losing = *painted.begin();
    MissOn(losing);
    ASSERT_TRUE(StepUntil([&] { return Lose().IsOfferShown(); }, 120));

    // Through the offer's own button: the host stand-in plays the video and answers yes.
    auto* popup = Lose().loseScreenObject->GetComponent<TryAgainPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    ASSERT_TRUE(Engine::EventSystem::current(scene())->Click(*popup->continueObj));
    ASSERT_TRUE(StepUntil([&] { return !Lose().IsWaitingForContinue(); }, 600));

    EXPECT_EQ(Tower().CurrentCylinder, ring);
    EXPECT_EQ(Tower().CylinderCount(), rings);
    EXPECT_EQ(Painted(), painted);
    EXPECT_EQ(LevelState().CurrentFloor, 1);
    EXPECT_EQ(Balls().BulletsRemaining, ballsBeforeLosingShot);
    EXPECT_EQ(SurfaceOf(losing), Section(losing).paintFillMaterial.get());
    // The continue restores the symbol of the lost life but adds no spare one, so the next bad hit
    // would lose again.
    EXPECT_EQ(Core::Lives->LivesRemaining, 0);
    EXPECT_TRUE(Core::Lives->lifeObjects[0]->group->activeSelf());
    EXPECT_FALSE(Lose().loseScreenObject->activeSelf());
    EXPECT_TRUE(Core::PlayerInput->CanFire());
    EXPECT_FALSE(Core::SpinManager->pauseSpin);
}

// Level index 0 expects rings 0, 1 and 2 in that order; index 31, with eight rings, expects just
// the top five, 3 to 7.
TEST_F(SequencesTest, FireworksRunUpTheTopRingsOneAtATime) {
    struct Case {
        int level;
        std::vector<int> order;
    };
    // Level index 31 has 8 rings and is no boss level.
    for (const Case& c : {Case{0, {0, 1, 2}}, Case{31, {3, 4, 5, 6, 7}}}) {
        SCOPED_TRACE(c.level);
        BuildFresh();
        BeforeFirstLevel([&] {
            Core::DebugSettings->OneBulletPerFloor = true;
            LevelState().SetLevel(c.level);
        });
        WinLevel();
        std::vector<int> seen;
        while (Sequences::LevelWin->IsInRoutine) {
            Step();
            for (int i = 0; i < Tower().CylinderCount(); ++i) {
                Engine::GameObject* fx = Tower().CylinderAtIndex(i)->fireworks;
                // A ring is noted the first time its fireworks are seen active, so the list holds
                // the order of starting, without repeats.
                if (fx && fx->activeSelf() && std::find(seen.begin(), seen.end(), i) == seen.end()) seen.push_back(i);
            }
        }
        EXPECT_EQ(seen, c.order);
        EXPECT_EQ(LevelState().CurrentLevel, c.level + 1);
    }
}

TEST_F(SequencesTest, TheIntroCardNamesTheLevelAndAReleaseSkipsTheRestOfItsTime) {
    // Levels count from 0 inside the game and from 1 on the card: index 9 reads as level 10, which
    // is also the boss case.
    struct Case {
        int level;
        bool boss;
        const char* label;
    };
    for (const Case& c : {Case{0, false, "关卡 1"}, Case{9, true, "关卡 10"}}) {
        SCOPED_TRACE(c.label);
        BuildFresh();
        BeforeFirstLevel([&] { LevelState().SetLevel(c.level); });
        LevelStartSequence& intro = *Sequences::LevelStart;
        Engine::GameObject* card = c.boss ? intro.levelStartBoss : intro.levelStartScreen;
        ASSERT_TRUE(StepUntil([&] { return card->activeSelf(); }));
        EXPECT_EQ(intro.levelText->text(), c.label);
        EXPECT_EQ((c.boss ? intro.bossGoalText : intro.goalText)->text(), std::to_string(LevelState().TotalFloors));
        if (c.boss) {
            EXPECT_FALSE(intro.bossNameText->text().empty());
            EXPECT_EQ(intro.bossNameText->text(), Levels::BossLevels->BossName());
        }

        StepSeconds(0.5);
        EXPECT_TRUE(card->activeSelf()) << "the card stays without a tap";
        // Press and release fall in separate frames because it is the release that skips the card.
        PointerDown();
        Step();
        PointerUp();
        Step();
        EXPECT_FALSE(card->activeSelf());
        // The tower still waits its own pause before the first ring.
        EXPECT_EQ(Tower().CylinderCount(), 0);
        // Two frames are held back from the tower's pause and no ring may stand yet; three more
        // frames take it past the end, and exactly one ring is there.
        StepSeconds(intro.pauseBeforeTowerAnim - 2.0 / 60.0);
        EXPECT_EQ(Tower().CylinderCount(), 0);
        StepSeconds(3.0 / 60.0);
        EXPECT_EQ(Tower().CylinderCount(), 1);
    }
}

TEST_F(SequencesTest, AGameLeftDuringTheRingCompletePauseDoesNotGoOnToTheNextRing) {
    BeforeFirstLevel([] { Core::DebugSettings->OneBulletPerFloor = true; });
    PlayUntilFiring();
    ShootAt(Unpainted());
    // The floor counter has already moved on while the next ring is not yet built; ending the game
    // between the two must stop the sequence there.
    ASSERT_EQ(LevelState().CurrentFloor, 1);
    Core::GameFlow->EndGame(false);  // as the pause menu's back does
    StepSeconds(3);
    EXPECT_EQ(Tower().CylinderCount(), 1);
    EXPECT_FALSE(Sequences::NextCylinder->IsRunning());
    EXPECT_FALSE(Sequences::LevelWin->IsInRoutine);
    EXPECT_FALSE(Core::PlayerInput->CanFire());
}

}  // namespace
