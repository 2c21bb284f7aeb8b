/*
 * Plays the real scene up to the point where shots can be fired, then drives the two power-ups
 * through their buttons and watches the result in the owned counts, the button labels and the
 * clock's time scale. A press takes one from the count. Slow motion then lowers the time scale
 * after a pause and keeps it down until a shot, a second press or a win raises it again. Each test
 * first sets the counts through the manager, so none depends on what a new game starts with.
 */
#include <gtest/gtest.h>

#include "game/core/gems/GemManager.h"
#include "game/core/powerups/Btn_RapidFire.h"
#include "game/core/powerups/Btn_SlowMo.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/RapidFire.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/PowerUps.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/sequences/SavedRecord.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using namespace Ringtower;

class PowerUpsTest : public RingtowerTest::PlayFixture {
protected:
    // The registry slots are read on each call, so these helpers reach the objects of the scene
    // that is loaded now.
    PowerUpsManager& Manager() { return *PowerUps::PowerUpsManager; }
    SlowMo& Slow() { return *PowerUps::SlowMo; }
    float Scale() { return scene().clock().timeScale(); }
    // A press on the button through the event system, as a finger would.
    void Press(PowerUpBase& button) {
        // A failed assertion in a helper leaves only Press, not the test that called it, so the
        // checks after it still run. The button's name in the message tells which press failed.
        ASSERT_TRUE(Engine::EventSystem::current(scene())->Click(button.gameObject())) << button.gameObject().name();
    }
    std::string CountText(PowerUpBase& button) { return button.numRemainingText->text(); }
    bool Badge(PowerUpBase& button) { return button.numRemainingObj->activeSelf(); }
    bool BuyMore(PowerUpBase& button) { return button.buyMoreObj->activeSelf(); }
};

TEST_F(PowerUpsTest, SlowMotionRampsDownAfterItsPauseAndTheNextShotUsesItUp) {
    PlayUntilFiring();
    // The first number is the slow motions owned, the second the rapid fires.
    Manager().LoadSave(2, 0);
    Btn_SlowMo& button = *Manager().btnSlowMo;
    Press(button);
    EXPECT_TRUE(Slow().Active);
    EXPECT_EQ(Manager().SlowMoCount, 1);
    EXPECT_EQ(CountText(button), "1");
    EXPECT_TRUE(Slow().btnActivatedObj->activeSelf());
    // Stops two sixtieths of a second short of the pause, where time must still run at full speed.
    StepSeconds(Slow().pauseBeforeSlowdown - 2.0 / 60.0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Scale() <= Slow().slowMoTimescale; }, 60 * 5));
    EXPECT_FLOAT_EQ(Scale(), Slow().slowMoTimescale);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Scale(), Slow().slowMoTimescale) << "slow motion holds until a shot";

    ShootAt(Unpainted());
    EXPECT_FALSE(Slow().Active);
    EXPECT_FALSE(Slow().btnActivatedObj->activeSelf());
    // The way back to full speed is a ramp too, so the scale is awaited for up to 300 steps and
    // not checked at once.
    ASSERT_TRUE(StepUntil([&] { return Scale() >= 1.0f; }, 60 * 5));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Manager().SlowMoCount, 1) << "a shot does not give it back";
}

TEST_F(PowerUpsTest, ASecondPressOrAWinCancelsSlowMotionAndGivesItBack) {
    // Has to be set before the first level is built. With one bullet to a floor, the three shots
    // below bring the level to its last hit.
    BeforeFirstLevel([] { Core::DebugSettings->OneBulletPerFloor = true; });
    PlayUntilFiring();
    Manager().LoadSave(2, 0);
    Btn_SlowMo& button = *Manager().btnSlowMo;
    Press(button);
    // Long enough to outlast the pause and be inside the ramp, so the second press cancels a
    // slowdown that has really begun.
    StepSeconds(0.6);
    EXPECT_LT(Scale(), 1.0f);
    Press(button);
    EXPECT_FALSE(Slow().Active);
    EXPECT_EQ(Manager().SlowMoCount, 2);
    EXPECT_EQ(CountText(button), "2");
    ASSERT_TRUE(StepUntil([&] { return Scale() >= 1.0f; }, 60 * 5));

    // The last ring's hit, then slow motion in the pause before the win.
    for (int ring = 0; ring < 3; ++ring) {
        // Waits until the next ring can be shot. Nothing waits after the third shot, which leaves
        // the press below in the gap before the win starts.
        PlayUntilFiring();
        ShootAt(Unpainted());
    }
    Press(button);
    EXPECT_EQ(Manager().SlowMoCount, 1);
    ASSERT_TRUE(StepUntil([&] { return Sequences::LevelWin->IsInRoutine; }, 60));
    EXPECT_FALSE(Slow().Active);
    // The win hands back the unused slow motion: the count went from 2 to 1 at the press and is 2
    // again.
    EXPECT_EQ(Manager().SlowMoCount, 2);
    ASSERT_TRUE(StepUntil([&] { return Scale() >= 1.0f; }, 60 * 5));
    // Presses are ignored while the win runs.
    Press(button);
    EXPECT_FALSE(Slow().Active);
    EXPECT_EQ(Manager().SlowMoCount, 2);
}

TEST_F(PowerUpsTest, APressWithNoneOwnedOpensTheBoostPopUpAndUsesNothing) {
    PlayUntilFiring();
    Manager().LoadSave(0, 0);
    Btn_SlowMo& button = *Manager().btnSlowMo;
    EXPECT_FALSE(Badge(button));
    EXPECT_TRUE(BuyMore(button));
    ASSERT_NE(button.boostObj, nullptr);
    EXPECT_FALSE(button.boostObj->activeSelf());
    Press(button);
    EXPECT_TRUE(button.boostObj->activeSelf());
    EXPECT_FALSE(Slow().Active);
    EXPECT_EQ(Manager().SlowMoCount, 0);
    // An effect started by mistake would not show at once, because slow motion pauses before it
    // slows. One second is past that pause.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PowerUpsTest, RapidFireUsesUpItsLastOneAndChangesNothingInPlay) {
    PlayUntilFiring();
    Manager().LoadSave(0, 1);
    Btn_RapidFire& button = *Manager().btnRapidFire;
    EXPECT_EQ(CountText(button), "1");
    Press(button);
    // The last one is spent at the press, so the button changes from its badge to the buy-more
    // sign. The pop-up stays closed because one was still owned when the press came.
    EXPECT_EQ(Manager().RapidFireCount, 0);
    EXPECT_FALSE(Badge(button));
    EXPECT_TRUE(BuyMore(button));
    EXPECT_FALSE(button.boostObj->activeSelf());
    EXPECT_FALSE(PowerUps::RapidFire->Active);
    EXPECT_FALSE(Manager().IsAnyActive());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PowerUpsTest, ThreeSlowMotionsCostOneHundredAndFiftyGems) {
    PlayUntilFiring();
    struct Case {
        int gems;
        bool bought;
        int gemsAfter;
        int countAfter;
    };
    // The two sides of the price: 149 gems is one short and changes nothing, while 150 is spent to
    // 0 and takes the count from 1 to 1 + 3 = 4.
    for (const Case& c : {Case{149, false, 149, 1}, Case{150, true, 0, 4}}) {
        SCOPED_TRACE(c.gems);
        // Both cases run in the same scene, so the count is put back to 1 for each.
        Manager().LoadSave(1, 0);
        Core::GemManager->SetGems(c.gems);
        EXPECT_EQ(Manager().TryToBuyPowerUp(), c.bought);
        EXPECT_EQ(Core::GemManager->Gems, c.gemsAfter);
        EXPECT_EQ(Manager().SlowMoCount, c.countAfter);
        EXPECT_EQ(CountText(*Manager().btnSlowMo), std::to_string(c.countAfter));
        nlohmann::json record = RingtowerTest::SavedGameRecord();
        ASSERT_TRUE(record.is_object());
        // The fallback of -1 matches no expected value, so a record without the member fails
        // instead of passing as 0.
        EXPECT_EQ(record.value("gems", -1), c.gemsAfter);
        if (c.bought) {
            EXPECT_EQ(record.value("slowMoCount", -1), c.countAfter);
        }
    }
}

TEST_F(PowerUpsTest, ARampHoldsWhileThePauseMenuStopsTimeAndGoesOnAfterIt) {
    PlayUntilFiring();
    Manager().LoadSave(3, 0);
    struct Case {
        const char* ramp;
        bool down;
    };
    // The order matters: the speed-up case cancels the slow motion that the slow-down case leaves
    // running at its lowest scale.
    for (const Case& c : {Case{"slow-down", true}, Case{"speed-up", false}}) {
        SCOPED_TRACE(c.ramp);
        if (c.down) {
            Press(*Manager().btnSlowMo);
            StepSeconds(Slow().pauseBeforeSlowdown + 0.3);
        } else {
            ASSERT_TRUE(StepUntil([&] { return Scale() <= Slow().slowMoTimescale; }, 60 * 5));
            Press(*Manager().btnSlowMo);  // cancel: the speed-up ramp
            Step(10);
        }
        const float during = Scale();
        // Proves that the ramp is halfway. At either end, the checks after the pause would say
        // nothing about it going on.
        ASSERT_GT(during, Slow().slowMoTimescale);
        ASSERT_LT(during, 1.0f);
        scene().clock().SetTimeScale(0);  // the pause menu
        // A ramp that kept writing the scale during these steps would set time running under the
        // menu.
        Step(60);
        EXPECT_EQ(Scale(), 0.0f);
        scene().clock().SetTimeScale(during);  // the pause menu closes
        Step();
        if (c.down) {
            EXPECT_LT(Scale(), during);
        } else {
            EXPECT_GT(Scale(), during);
        }
        const float target = c.down ? Slow().slowMoTimescale : 1.0f;
        // Compares exactly, so the ramp has to end on its target and not merely close to it.
        ASSERT_TRUE(StepUntil([&] { return Scale() == target; }, 60 * 5));
    }
}

}  // namespace
