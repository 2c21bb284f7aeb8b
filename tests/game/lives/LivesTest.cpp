/*
 * Tests spare lives: how the extra-life timer grants one for a level, how a bad hit takes one and
 * animates its symbol, and how a continue or a saved award restores them. The wall clock is
 * replaced by a value that the tests move by hand. The timer is read when a level begins, so a
 * test sets it before the first level and any later change leaves the level in play alone.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "game/core/lives/LifeObject.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/time/ScopedWallClock.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/Image.h"
#include "tests/support/game/PlayFixture.h"

namespace {

using namespace Ringtower;
using namespace std::chrono_literals;

// The device clock is ours in these tests, so a timer can run out mid-level.
class LivesTest : public RingtowerTest::PlayFixture {
protected:
    // The time must be set before the base class builds the scene, because the replaced clock
    // already answers from it.
    void SetUp() override {
        now_ = std::chrono::system_clock::now();
        PlayFixture::SetUp();
    }
    // Reads now_ at each call, so assigning to now_ moves the game's clock at once.
    Engine::ScopedWallClock clock_{[this] { return now_; }};

    Lives& L() { return *Core::Lives; }
    bool SymbolShown(int i) { return L().lifeObjects.at(static_cast<std::size_t>(i))->group->activeSelf(); }
    Engine::WallClock::TimePoint now_;
};

TEST_F(LivesTest, TheExtraLifeTimerGivesTheWholeLevelASecondLife) {
    struct Case {
        std::chrono::seconds endsIn;
        int lives;
    };
    // LivesRemaining counts spares beyond the life in play: 0 shows symbol 0 alone, and 1 shows
    // both. A timer that ended a second ago grants nothing.
    for (const Case& c : {Case{60s, 1}, Case{-1s, 0}}) {
        SCOPED_TRACE(c.endsIn.count());
        // A level settles its lives as it starts, so each case needs a new scene.
        BuildFresh();
        BeforeFirstLevel([&] { L().LoadData(now_ + c.endsIn); });
        PlayUntilFiring();
        EXPECT_EQ(L().LivesRemaining, c.lives);
        EXPECT_TRUE(SymbolShown(0));
        EXPECT_EQ(SymbolShown(1), c.lives == 1);
    }

    // Started a minute before the end: the timer runs out, the level keeps its second life.
    BuildFresh();
    BeforeFirstLevel([&] { L().LoadData(now_ + 60s); });
    PlayUntilFiring();
    // Jumps well past the 60 s end without restarting the level.
    now_ += 5min;
    const int first = Unpainted();
    ShootAt(first);
    ShootAt(first);  // a bad hit
    EXPECT_FALSE(Sequences::LevelLose->IsWaitingForContinue());
    // The spare goes first, so symbol 1 plays the loss and the count drops from 1 to 0.
    EXPECT_TRUE(L().lifeObjects[1]->loseLifeAnim->IsPlaying());
    EXPECT_EQ(L().LivesRemaining, 0);
}

TEST_F(LivesTest, WithoutTheTimerTheLossPlaysOnSymbolZeroAndAContinueShowsItAgain) {
    PlayUntilFiring();
    LifeObject& symbol = *L().lifeObjects[0];
    const Engine::Color colour = symbol.filled->color;
    const int first = Unpainted();
    ShootAt(first);
    ShootAt(first);
    EXPECT_TRUE(symbol.loseLifeAnim->IsPlaying());
    // The last life was in play with no spare, so losing it takes the count from 0 to -1.
    EXPECT_EQ(L().LivesRemaining, -1);
    StepSeconds(0.6);  // the loss animation has shrunk and faded the symbol
    EXPECT_NE(symbol.filled->transform().localScale, Engine::Vector3::One());

    Sequences::LevelLose->ContinueLevel();
    // The continue adds one life, -1 to 0. It must also stop the animation and restore size and
    // colour, or the symbol would stay shrunk and faded.
    EXPECT_EQ(L().LivesRemaining, 0);
    EXPECT_FALSE(symbol.loseLifeAnim->IsPlaying());
    EXPECT_TRUE(SymbolShown(0));
    EXPECT_EQ(symbol.filled->transform().localScale, Engine::Vector3::One());
    EXPECT_EQ(symbol.filled->color, colour);
}

TEST_F(LivesTest, AVideoLifeRunsTheConfiguredMinutesFromNowAndIsSavedAtOnce) {
    PlayUntilFiring();
    L().AwardTenMinuteLife();
    // Exact equality works because the clock stands still between the award and the check.
    EXPECT_EQ(L().ExtraLifeEndTime, now_ + std::chrono::minutes(L().minutesForExtraLife));
    EXPECT_EQ(L().LivesRemaining, 0) << "the level in play is not changed";

    Build();  // a new launch over the same data folder
    Step(3);
    // Compares with ten minutes outright, which also pins the configured value; the one-second
    // margin allows for rounding in the saved time.
    const auto drift = std::chrono::abs(L().ExtraLifeEndTime - (now_ + 10min));
    EXPECT_LT(drift, 1s);
}

}  // namespace
