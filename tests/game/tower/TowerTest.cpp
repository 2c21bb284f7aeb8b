/*
 * Checks the tower of painted rings in the running game scene: how sections are placed,
 * pre-painted, chosen as the front one and hit, and how rings are added, completed, dropped from
 * the bottom and reused. A test begins with the one ring the level intro built, then either steps
 * the scene through play or calls the managers directly. Both routes work on the same registry
 * objects, so a floor, layout or yaw set by a test is what the next call sees. Ring changes go in
 * a fixed order: the floor is marked done, then the sequence is activated and stepped to its end.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/core/colours/ColorManager.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/gems/Gem.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Sequences.h"
#include "game/core/registry/Variables.h"
#include "game/core/tower/NextCylinder.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "tests/game/tower/TowerFixture.h"

using namespace Ringtower;

namespace {

class TowerTest : public RingtowerTest::TowerFixture {
protected:
    // The base set-up has to run first, because the wait steps the scene it brings up. A failed
    // assertion here makes the framework skip the test body, so the tests may use CurrentCylinder
    // without a null check.
    void SetUp() override {
        TowerFixture::SetUp();
        ASSERT_TRUE(WaitForFirstRing());
    }
    // Rebuilds the ring in play with one layout for every difficulty.
    void RebuildWithLayout(std::vector<int> painted, int floor) {
        // The tower is emptied first, and the layout and floor are set before NewCylinder, because
        // callers inspect the new ring straight after this returns, without a step in between.
        tower().Reset();
        LevelDataPreSplat layout;
        layout.PreSplatList = std::move(painted);
        Levels::Data->_preSplatList.assign(3, layout);
        Levels::Manager->CurrentFloor = floor;
        tower().NewCylinder(true);
    }
    // Finds a pool by the address of its template, not by its contents. It throws when nothing
    // matches because a reference has no empty value to return. The result refers to the live
    // entry, so callers copy the sizes they want to compare later.
    const PoolData& PoolOf(const Engine::Template& tpl) {
        for (const PoolData& d : Core::Pooling->poolDataList)
            if (d.poolTemplate == &tpl) return d;
        throw std::logic_error("no pool");
    }
    // Plays one complete ring change and returns when the sequence has stopped. A failed assertion
    // leaves just this helper, not the calling test.
    void RunRingChange() {
        Levels::Manager->FloorDone();
        Sequences::NextCylinder->Activate();
        ASSERT_TRUE(StepUntil([] { return !Sequences::NextCylinder->IsRunning(); }, 600));
    }
};

TEST_F(TowerTest, SectionsStandAroundTheRingAtTwentyDegreeSteps) {
    // Eighteen sections at 20 degrees each close the full 360-degree circle.
    Cylinder& ring = *tower().CurrentCylinder;
    ASSERT_EQ(ring.cylinderSections.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        const Engine::Transform& t = ring.cylinderSections[static_cast<std::size_t>(i)]->transform();
        EXPECT_EQ(t.parent(), &ring.transform());
        // The angle falls as the index rises: section 0 is at 180 degrees, section 9 at 0 and
        // section 17 at -160.
        const Engine::Quaternion expected = Engine::Quaternion::Euler(-90, 0, 180.0f - 20.0f * static_cast<float>(i));
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1 instead of the components one by one.
        const float dot = t.localRotation.x * expected.x + t.localRotation.y * expected.y +
                          t.localRotation.z * expected.z + t.localRotation.w * expected.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << "section " << i;
    }
}

TEST_F(TowerTest, PrePaintedSectionsArePaintedFromTheStartAndNeverCarryAGem) {
    // The painted indices take in the first and last section, where an off-by-one error would
    // show. Floor 3 is used because floor 0 is expected to have no gems, as checked at the end.
    RebuildWithLayout({0, 9, 17}, 3);
    Cylinder& ring = *tower().CurrentCylinder;
    int gems = 0;
    for (int i = 0; i < 18; ++i) {
        CylinderSection& s = *ring.cylinderSections[static_cast<std::size_t>(i)];
        const bool painted = i == 0 || i == 9 || i == 17;
        EXPECT_EQ(s.IsHit, painted) << i;
        EXPECT_EQ(s.afterModel->activeSelf(), painted) << i;
        EXPECT_TRUE(s.beforeModel->activeSelf()) << i;
        if (s.attachedGem) {
            ++gems;
            EXPECT_FALSE(painted) << "gem on pre-painted section " << i;
            EXPECT_EQ(s.attachedGem->gameObject().parent(), &s.gemPoint->gameObject());
        }
    }
    // A range is checked, not an exact count. The lower bound also keeps the gem checks in the
    // loop from passing without having met a gem.
    EXPECT_GE(gems, 1);
    EXPECT_LE(gems, 3);

    // The first ring of a level has no gems at all.
    RebuildWithLayout({0, 9, 17}, 0);
    for (CylinderSection* s : tower().CurrentCylinder->cylinderSections) EXPECT_EQ(s->attachedGem, nullptr);
}

TEST_F(TowerTest, FrontSectionIsTheOneNearestTheGunAtTheTowersTurn) {
    struct Case {
        float yaw;
        int front;
    };
    // The front index is the yaw divided by 20, rounded and wrapped into 0 to 17. So 13 gives 0.65
    // and section 1, -100 gives -5 and section 13, and 345 gives 17.25 and section 17. No case
    // sits on a boundary such as 10.
    for (const Case& c : std::vector<Case>{
             {0, 0}, {7, 0}, {13, 1}, {20, 1}, {40, 2}, {100, 5}, {180, 9}, {-20, 17}, {-100, 13}, {345, 17}}) {
        HoldTowerAt(c.yaw);
        EXPECT_EQ(IndexOf(tower().FrontSection()), c.front) << "yaw " << c.yaw;
        EXPECT_LT(tower().FrontSection()->Detector()->position().z, -0.5f);  // on the gun's side
    }
}

TEST_F(TowerTest, FrontSectionFollowsTheSpin) {
    // Takes 40 samples, seven steps apart, while the tower turns by itself.
    for (int k = 0; k < 40; ++k) {
        Step(7);
        const float yaw = spin().Yaw();
        int expected = static_cast<int>(std::lround(yaw / 20.0f));
        // The remainder keeps the sign of its left operand, so 18 is added before the second one:
        // -1 becomes 17. A yaw of 355 rounds to 18 and wraps to 0.
        expected = ((expected % 18) + 18) % 18;
        // The shortest difference is needed across the wrap: for section 0 at yaw 355 it is 5
        // degrees, not 355. Sections change at 10 degrees from the centre, so samples beyond 9.5
        // are skipped.
        const float offset = std::fabs(YawDelta(20.0f * static_cast<float>(expected), yaw));
        if (offset > 9.5f) continue;  // too close to a boundary to call
        EXPECT_EQ(IndexOf(tower().FrontSection()), expected) << "yaw " << yaw;
    }
}

TEST_F(TowerTest, OnEqualDepthTheLowerIndexIsInFront) {
    HoldTowerAt(0);
    Cylinder& ring = *tower().CurrentCylinder;
    Engine::GameObject& point = scene().CreateObject("SharedPoint");
    // Sharing one transform makes the two depths exactly equal, and z -5 lies well out on the
    // gun's side. The tie is then between 4 and 11, and a search that let later equals win would
    // return 11.
    point.transform().localPosition = {0, 0, -5};
    ring.cylinderSections[11]->detector = &point.transform();
    ring.cylinderSections[4]->detector = &point.transform();
    EXPECT_EQ(IndexOf(tower().FrontSection()), 4);

    // Every detector at the same depth: section 0.
    for (CylinderSection* s : ring.cylinderSections) s->detector = &point.transform();
    EXPECT_EQ(IndexOf(tower().FrontSection()), 0);
}

TEST_F(TowerTest, ABallLandsOnTheSectionInFrontAtArrivalNotAtTheTap) {
    ASSERT_TRUE(StepUntil([] { return Core::PlayerInput->CanFire() && Core::PaintGun->IsOn(); }, 600));
    // The spin is paused so that the turn changes only where the test sets it.
    spin().PauseSpin(true);
    root().SetLocalEulerAngles({0, 0, 0});
    Cylinder& ring = *tower().CurrentCylinder;
    ASSERT_FALSE(ring.cylinderSections[0]->IsHit);
    Core::PlayerInput->RegisterTap();         // aimed at section 0
    root().SetLocalEulerAngles({0, 100, 0});  // section 5 comes round before the ball lands
    const float travel = Core::PaintGun->timeBetweenAnimStartAndHit;
    // Halfway through the flight nothing may have landed yet. The second wait adds two sixtieths
    // of a second, so that rounding to whole steps cannot stop just short of the landing.
    StepSeconds(travel * 0.5);
    EXPECT_FALSE(ring.cylinderSections[5]->IsHit);
    StepSeconds(travel * 0.5 + 2.0 / 60.0);
    EXPECT_TRUE(ring.cylinderSections[5]->IsHit);
    EXPECT_FALSE(ring.cylinderSections[0]->IsHit);
    EXPECT_TRUE(ring.cylinderSections[5]->afterModel->activeSelf());
}

TEST_F(TowerTest, ABadHitShowsTheBadHitColourUntilRepaint) {
    HoldTowerAt(0);
    Cylinder& ring = *tower().CurrentCylinder;
    CylinderSection& s = *ring.cylinderSections[0];
    // Kept before the first hit, so that later checks can tell whether the renderer uses this very
    // material object and not just one of the same colour.
    const auto ringPaint = s.paintFillMaterial;
    ASSERT_NE(ringPaint, nullptr);
    EXPECT_EQ(s.paintModelRenderer->sharedMaterialPtr(), ringPaint);

    s.DoPlaintSplat();  // good hit
    ASSERT_TRUE(s.IsHit);
    EXPECT_EQ(s.paintModelRenderer->sharedMaterialPtr(), ringPaint);

    // What differs between the two calls is IsHit, which the first one set.
    s.DoPlaintSplat();  // the same section again: bad hit
    const auto& badHit = Core::ColorManager->BadHitMaterial();
    EXPECT_EQ(s.paintModelRenderer->sharedMaterialPtr(), badHit);
    EXPECT_EQ(badHit->color(), Core::ColorManager->ActiveColorScheme->BadHitColor());
    // Without this, a bad hit could switch materials and still look the same to the player.
    EXPECT_NE(ringPaint->color(), badHit->color());

    s.Repaint();
    EXPECT_EQ(s.paintModelRenderer->sharedMaterialPtr(), ringPaint);
    EXPECT_EQ(s.paintModelRenderer->sharedMaterial()->color(), Core::ColorManager->CurrentColor());
}

TEST_F(TowerTest, RingChangeDropsTheNewRingOntoTheTowerAsItSinks) {
    const NextCylinder& settings = *Variables::NextCylinder;
    ASSERT_TRUE(StepUntil([] { return Core::PlayerInput->CanFire() && Core::PaintGun->IsOn(); }, 600));
    // Firing and the loaded gun are switched off by hand here, so the checks after the sequence
    // prove that it switched both on again.
    Core::PlayerInput->StopFiring();
    Core::PaintGun->ShowLoadObject(false);
    Levels::Manager->FloorDone();
    Sequences::NextCylinder->Activate();
    // A tenth of a second past the pause, the second ring exists and is already the current one,
    // though it is still in the air.
    StepSeconds(settings.PauseBeforeCylinderDropIn + 0.1);
    ASSERT_EQ(tower().CylinderCount(), 2);
    Cylinder& second = *tower().CylinderAtIndex(1);
    EXPECT_EQ(tower().CurrentCylinder, &second);
    EXPECT_GT(second.transform().localPosition.y, settings.CylinderYScale + 0.5f);  // still falling
    EXPECT_FALSE(second.ringWave->activeSelf());
    // The first check ties the spin to the difficulty's formula, and the second pins the number,
    // so a changed formula does not go unnoticed.
    EXPECT_FLOAT_EQ(spin().currentSpeed, Levels::Difficulty->CalculateSpeed());  // speed of ring 1
    EXPECT_FLOAT_EQ(spin().currentSpeed, 160);
    StepSeconds(settings.TimeToMoveDown * 0.5);
    EXPECT_TRUE(second.ringWave->activeSelf());  // landed halfway through
    EXPECT_FALSE(Core::PlayerInput->CanFire());
    ASSERT_TRUE(StepUntil([] { return !Sequences::NextCylinder->IsRunning(); }, 600));
    EXPECT_TRUE(Core::PlayerInput->CanFire());
    EXPECT_TRUE(Core::PaintGun->IsOn());

    // The ring's height within the tower and the tower's sinking cancel out: 0.45 - 0.45 = 0.
    EXPECT_FLOAT_EQ(second.transform().localPosition.y, 0.45f);
    EXPECT_NEAR(root().localPosition.y, -0.45f, 1e-5f);
    EXPECT_NEAR(second.transform().position().y, 0.0f, 1e-5f);  // at the gun's height

    // Three more changes make five rings. The top one has index 4, so it stands at 4 * 0.45 = 1.8
    // and the root has sunk by the same amount.
    for (int i = 0; i < 3; ++i) RunRingChange();
    ASSERT_EQ(tower().CylinderCount(), 5);
    EXPECT_FLOAT_EQ(tower().CylinderAtIndex(4)->transform().localPosition.y, 1.8f);
    EXPECT_NEAR(root().localPosition.y, -1.8f, 1e-5f);
    EXPECT_NEAR(tower().CylinderAtIndex(4)->transform().position().y, 0.0f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(tower().CylinderAtIndex(i)->transform().localPosition.y, 0.45f * static_cast<float>(i)) << i;
}

TEST_F(TowerTest, ANewGameEndsARingChangeLeftRunning) {
    const NextCylinder& settings = *Variables::NextCylinder;
    // Left during the pause before the drop, and in the middle of the drop.
    for (double delay : {0.1, settings.PauseBeforeCylinderDropIn + 0.4}) {
        SCOPED_TRACE(delay);
        ASSERT_TRUE(StepUntil([&] { return tower().CylinderCount() == 1; }, 600));
        Levels::Manager->FloorDone();
        Sequences::NextCylinder->Activate();
        StepSeconds(delay);
        Core::GameFlow->RestartGame();
        // Checked without a step in between, so the restart itself has to stop the sequence.
        EXPECT_FALSE(Sequences::NextCylinder->IsRunning());
        ASSERT_TRUE(StepUntil([&] { return tower().CylinderCount() == 1; }, 600));
        // This wait outlasts a whole pause and drop. A sequence that had survived the restart
        // would by now have added a second ring or moved the root.
        StepSeconds(settings.PauseBeforeCylinderDropIn + settings.TimeToMoveDown + 0.5);
        EXPECT_EQ(tower().CylinderCount(), 1);
        EXPECT_EQ(root().localPosition, Engine::Vector3::Zero());
        EXPECT_EQ(tower().CurrentCylinder->transform().localPosition, Engine::Vector3::Zero());
    }
}

TEST_F(TowerTest, ACompletedRingTurnsSolidAndHandsItsSectionsBack) {
    Cylinder& ring = *tower().CurrentCylinder;
    // Read before PaintAtEnd, because that call gives the sections back to the pool.
    const auto paint = ring.cylinderSections[0]->paintFillMaterial;
    ring.PaintAtEnd();
    EXPECT_TRUE(ring.cylinderComplete->activeSelf());
    EXPECT_TRUE(ring.cylinderGlow->activeSelf());
    EXPECT_EQ(ring.cylinderCompleteRenderer->sharedMaterialPtr(), paint);
    // The list keeps its 18 pointers after the hand-back, so it may name sections that now belong
    // to the pool or, later, to another ring.
    ASSERT_EQ(ring.cylinderSections.size(), 18u);
    for (CylinderSection* s : ring.cylinderSections) {
        EXPECT_FALSE(s->gameObject().activeSelf());
        EXPECT_EQ(s->gameObject().parent(), &Core::Pooling->gameObject());
    }
}

TEST_F(TowerTest, ClearUpBottomCylindersKeepsSixteenRings) {
    // As in play: each ring turns solid, handing its sections on to the next.
    auto nextRing = [&] {
        // Painting first returns the sections to the pool, where NewCylinder can take them for the
        // next ring.
        tower().CurrentCylinder->PaintAtEnd();
        tower().NewCylinder(false);
    };
    // The intro's ring plus 15 more makes 16, the largest tower that the clear-up leaves
    // untouched.
    for (int i = 1; i < 16; ++i) nextRing();
    ASSERT_EQ(tower().CylinderCount(), 16);
    tower().ClearUpBottomCylinders();
    EXPECT_EQ(tower().CylinderCount(), 16);

    nextRing();
    ASSERT_EQ(tower().CylinderCount(), 17);
    // Both pointers are taken before the clear-up, because removing the bottom ring shifts the
    // indices down by one.
    Cylinder* bottom = tower().CylinderAtIndex(0);
    Cylinder* next = tower().CylinderAtIndex(1);
    tower().ClearUpBottomCylinders();
    EXPECT_EQ(tower().CylinderCount(), 16);
    EXPECT_EQ(tower().CylinderAtIndex(0), next);
    EXPECT_FALSE(bottom->gameObject().activeSelf());
    EXPECT_EQ(bottom->gameObject().parent(), &Core::Pooling->gameObject());
    // The ring in play keeps all its sections, though they served the bottom ring before.
    ASSERT_EQ(tower().CurrentCylinder->cylinderSections.size(), 18u);
    for (CylinderSection* s : tower().CurrentCylinder->cylinderSections) {
        EXPECT_TRUE(s->gameObject().activeInHierarchy());
        EXPECT_EQ(s->gameObject().parent(), &tower().CurrentCylinder->gameObject());
    }
}

TEST_F(TowerTest, AGameStartParksEveryRingAndTheNextGameReusesThem) {
    for (int i = 0; i < 4; ++i) RunRingChange();
    ASSERT_EQ(tower().CylinderCount(), 5);
    // A copy of the list, since Reset empties the tower's own.
    std::vector<Cylinder*> rings(tower().allCylinders);
    const std::size_t ringCopies = PoolOf(*tower().cylinderRootTemplate).pool.size();
    const std::size_t sectionCopies = PoolOf(*tower().CurrentCylinder->sectionTemplate).pool.size();

    tower().Reset();
    EXPECT_EQ(tower().CylinderCount(), 0);
    EXPECT_EQ(tower().CurrentCylinder, nullptr);
    EXPECT_EQ(root().localPosition, Engine::Vector3::Zero());
    for (Cylinder* r : rings) EXPECT_FALSE(r->gameObject().activeSelf());

    Levels::Manager->CurrentFloor = 0;
    for (int i = 0; i < 5; ++i) tower().NewCylinder(i == 0);
    // Five rings are built again, as many as before. Unchanged pool sizes show that they came from
    // parked copies and not from new ones.
    EXPECT_EQ(PoolOf(*tower().cylinderRootTemplate).pool.size(), ringCopies);
    EXPECT_EQ(PoolOf(*tower().CurrentCylinder->sectionTemplate).pool.size(), sectionCopies);
    // A reused ring must come back with its completed look switched off.
    for (Cylinder* r : tower().allCylinders) {
        EXPECT_FALSE(r->cylinderComplete->activeSelf());
        EXPECT_FALSE(r->cylinderGlow->activeSelf());
    }
}

}  // namespace
