#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelDataRotation.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/AnimationCurve.h"
#include "tests/game/tower/TowerFixture.h"

using namespace Ringtower;

namespace {

class SpinTest : public RingtowerTest::TowerFixture {
protected:
    // Every ring of this game spins by the given pattern.
    void UsePattern(Engine::AnimationCurve curve, float passTime, std::vector<float> points, bool forced) {
        LevelDataRotation p;
        p.Rotation = std::move(curve);
        p.SequenceTime = passTime;
        p.CheckRotationTimes = std::move(points);
        p.ForceDirectionChanges = forced;
        Levels::Data->_rotationList.assign(1, p);
    }
    // Starts the first game and steps until its first ring spins.
    void StartSpinning() {
        ASSERT_TRUE(WaitForFirstRing());
        ASSERT_TRUE(StepUntil([&] { return spin().IsSpinning(); }, 10));
    }
    // Yaw turned over n frames, unwrapped.
    float TurnOver(int frames) {
        float total = 0;
        float last = spin().Yaw();
        for (int i = 0; i < frames; ++i) {
            Step();
            const float now = spin().Yaw();
            total += YawDelta(last, now);
            last = now;
        }
        return total;
    }
};

TEST_F(SpinTest, AConstantCurveTurnsAtTheBaseSpeedOfScaledTime) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 4, {}, false);
    StartSpinning();
    ASSERT_FLOAT_EQ(spin().currentSpeed, 150);
    ASSERT_TRUE(spin().isClockwise);
    EXPECT_NEAR(TurnOver(60), 150.0f, 0.05f);  // one second, clockwise: the yaw rises

    scene().clock().SetTimeScale(0.5f);  // slow motion halves turn and pattern alike
    const float before = spin().rotationProgress;
    EXPECT_NEAR(TurnOver(60), 75.0f, 0.05f);
    EXPECT_NEAR(spin().rotationProgress - before, 0.5f / 4.0f, 1e-4f);

    scene().clock().SetTimeScale(0.0f);  // the pause menu freezes the tower
    const float progress = spin().rotationProgress;
    EXPECT_EQ(TurnOver(30), 0.0f);
    EXPECT_EQ(spin().rotationProgress, progress);
}

// However fast a ring is asked to spin and however long the frames, the tower never turns a whole
// section in one frame, so every section comes in front of the gun.
TEST_F(SpinTest, EverySectionComesInFrontAtAnySpeedAndFrameRate) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 4, {}, false);
    StartSpinning();
    for (float speed : {3600.0f, 4320.0f, 20000.0f})
        for (double frame : {1.0 / 60, 1.0 / 20, 1.0 / 144}) {
            spin().currentSpeed = speed;
            std::set<const CylinderSection*> fronts;
            float largest = 0;
            float last = spin().Yaw();
            for (int i = 0; i < 400; ++i) {
                game->Step(frame);
                largest = std::max(largest, std::abs(YawDelta(last, spin().Yaw())));
                last = spin().Yaw();
                fronts.insert(Core::CylinderManager->CurrentCylinder->FrontSection());
            }
            EXPECT_EQ(fronts.size(), 18u) << speed << " deg/s, frames of " << frame << " s";
            EXPECT_LE(largest, SpinManager::kMaxTurnPerFrame + 1e-3f);
        }
    // Slow speeds are untouched by the limit.
    spin().currentSpeed = 150;
    EXPECT_NEAR(TurnOver(60), 150.0f, 0.05f);
}

// Boss speeds grow with each pass through the boss list; far down the road they bend towards a
// limit the tower can still be played at, and a later pass still spins faster.
TEST_F(SpinTest, BossSpeedsStayPlayableAndDistinct) {
    const LevelDifficulty& d = *Levels::Difficulty;
    EXPECT_EQ(d.LimitBossSpeed(265), 265);
    EXPECT_EQ(d.LimitBossSpeed(d.bossSpeedKnee), d.bossSpeedKnee);
    float previous = 0;
    for (int multiplier = 1; multiplier <= 200; ++multiplier) {
        const float speed = d.LimitBossSpeed(180.0f * static_cast<float>(multiplier));
        EXPECT_GT(speed, previous) << multiplier;
        EXPECT_LT(speed, d.maximumBossSpeed) << multiplier;
        previous = speed;
    }
    // The repetition count of the last level's boss stays below the limit too.
    EXPECT_LE(d.LimitBossSpeed(180.0f * 25'000'000.0f), d.maximumBossSpeed);
    // At 60 frames a second the limit stays under the largest turn of a frame.
    EXPECT_LT(d.maximumBossSpeed / 60, SpinManager::kMaxTurnPerFrame);
}

TEST_F(SpinTest, ForcedChangesFlipAtEveryPointInEveryPass) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 2, {0.25f, 0.75f}, true);
    StartSpinning();
    std::vector<double> flips;
    bool direction = spin().isClockwise;
    const double start = scene().clock().time();
    while (scene().clock().time() - start < 6.0 - 1e-9) {
        Step();
        if (spin().isClockwise != direction) {
            flips.push_back(scene().clock().time() - start);
            direction = spin().isClockwise;
        }
    }
    // Points at 0.5 s and 1.5 s of each 2 s pass: six flips in three passes.
    ASSERT_EQ(flips.size(), 6u);
    for (std::size_t k = 0; k < flips.size(); ++k) EXPECT_NEAR(flips[k], 0.5 + static_cast<double>(k), 1.5 / 60.0) << k;
}

TEST_F(SpinTest, TheTurnFollowsTheCurveAndTheDirection) {
    // Half speed in the first half of the pass, double in the second, flipping at the middle.
    Engine::AnimationCurve curve{{0, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.5001f, 2.0f, 0, 0}, {1, 2.0f, 0, 0}};
    UsePattern(curve, 2, {0.5f}, true);
    StartSpinning();
    EXPECT_NEAR(TurnOver(58), 150 * 0.5f * 58 / 60.0f, 0.1f);  // clockwise at half speed
    Step(4);
    EXPECT_FALSE(spin().isClockwise);
    EXPECT_NEAR(TurnOver(54), -150 * 2.0f * 54 / 60.0f, 0.1f);  // back the other way at double speed
}

TEST_F(SpinTest, ProgressWrapsWithEachPass) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 2, {}, false);
    StartSpinning();
    std::vector<double> wraps;
    float last = spin().rotationProgress;
    const double start = scene().clock().time();
    while (scene().clock().time() - start < 6.5) {
        Step();
        if (spin().rotationProgress < last) wraps.push_back(scene().clock().time() - start);
        last = spin().rotationProgress;
        ASSERT_GE(last, 0.0f);
        ASSERT_LE(last, 1.0f);
    }
    ASSERT_EQ(wraps.size(), 3u);
    EXPECT_NEAR(wraps[1] - wraps[0], 2.0, 1.5 / 60.0);
    EXPECT_NEAR(wraps[2] - wraps[1], 2.0, 1.5 / 60.0);
}

TEST_F(SpinTest, DrawnChangesAreClockwiseHalfTheTimeWhateverCameBefore) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 2, {0.0f}, false);
    StartSpinning();
    spin().StopSpinning();
    Step(2);
    int clockwise = 0, afterClockwise = 0, clockwiseAfterClockwise = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const bool before = spin().isClockwise;
        spin().directionTimeIndex = 0;
        spin().CheckDirection(0.5f);
        EXPECT_EQ(spin().directionTimeIndex, 1);
        clockwise += spin().isClockwise;
        if (before) {
            ++afterClockwise;
            clockwiseAfterClockwise += spin().isClockwise;
        }
    }
    EXPECT_NEAR(clockwise / static_cast<double>(draws), 0.5, 0.03);
    EXPECT_NEAR(clockwiseAfterClockwise / static_cast<double>(afterClockwise), 0.5, 0.04);
    // A point not yet reached, or one already used in this pass, leaves the direction alone.
    spin().changeDirectionTimes = {0.6f};
    spin().directionTimeIndex = 0;
    const bool now = spin().isClockwise;
    spin().forceDirectionChanges = true;
    spin().CheckDirection(0.5f);
    EXPECT_EQ(spin().isClockwise, now);
    spin().CheckDirection(0.6f);
    EXPECT_NE(spin().isClockwise, now);
    spin().CheckDirection(0.9f);
    EXPECT_NE(spin().isClockwise, now);
}

TEST_F(SpinTest, PauseKeepsTheAngleAndTheProgress) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 4, {}, false);
    StartSpinning();
    Step(30);
    spin().PauseSpin(true);
    Step();
    const float yaw = spin().Yaw();
    const float progress = spin().rotationProgress;
    Step(90);
    EXPECT_EQ(spin().Yaw(), yaw);
    EXPECT_EQ(spin().rotationProgress, progress);
    spin().PauseSpin(false);
    EXPECT_NEAR(TurnOver(60), 150.0f, 0.05f);
    EXPECT_NEAR(spin().rotationProgress, progress + 0.25f, 1e-4f);
}

TEST_F(SpinTest, AGameStartHoldsTheTowerUntilTheFirstRingAndResetsTheDirection) {
    UsePattern(Engine::AnimationCurve::Constant(0, 1, 1), 2, {0.25f}, true);
    StartSpinning();
    StepSeconds(1.0);  // past the point: now counter-clockwise
    ASSERT_FALSE(spin().isClockwise);

    // The direction is carried over to the next ring.
    tower().NewCylinder(false);
    Step(3);
    EXPECT_FALSE(spin().isClockwise);
    EXPECT_TRUE(spin().IsSpinning());

    Core::GameFlow->RestartGame();
    EXPECT_TRUE(spin().isClockwise);
    EXPECT_FLOAT_EQ(spin().currentSpeed, 150);
    const float yaw = spin().Yaw();
    ASSERT_TRUE(StepUntil([&] { return tower().CylinderCount() == 1; }, 600));
    EXPECT_EQ(spin().Yaw(), yaw);  // at rest through the intro
    Step(4);
    EXPECT_NE(spin().Yaw(), yaw);
}

}  // namespace
