/*
 * Exercises the object pool and the timer that hands objects back to it, stepping a bare scene
 * frame by frame. The pool fills itself over the first frames, Spawn gives out an inactive copy or
 * makes a new one, and Despawn parks a copy under the pool again. The timer component ends an
 * object's life by despawning or destroying it, depending on its flag.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/pool/DestoryDespawnTimer.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/log/ScopedLogSink.h"

using namespace Ringtower;

namespace {

struct PoolFixture : ::testing::Test {
    Engine::Scene scene;
    Engine::Template ring{"Ring", [](Engine::GameObject&) {}};
    Engine::Template effect{"Splash", [](Engine::GameObject& root) {
                                auto& timer = root.AddComponent<DestoryDespawnTimer>();
                                timer.willDespawn = true;
                                timer.timeToLive = 5.0f;
                            }};
    Pooling* pool = nullptr;
    std::vector<std::string> errors;
    // Keeps error lines only. It is declared after errors, so it is destroyed first and cannot
    // write to a vector that is gone.
    Engine::ScopedLogSink sink{[this](Engine::Log::Level level, std::string_view line) {
        if (level == Engine::Log::Level::Error) errors.emplace_back(line);
    }};

    void SetUp() override {
        pool = &scene.CreateObject("Pooling").AddComponent<Pooling>();
        // Both pools are registered before the scene starts, so filling begins with the first
        // step.
        pool->AddPool(ring, 3);
        pool->AddPool(effect, 1);
        Core::Pooling = pool;
        scene.Initialise();
    }
    // The scene owns the pool and is destroyed after this, so the global pointer is cleared before
    // it can dangle into the next test.
    void TearDown() override { Core::Pooling = nullptr; }
    // A copy is parked when it is both inactive and a child of the pool; a spawned copy is
    // neither.
    std::size_t Parked(const PoolData& d) const {
        std::size_t n = 0;
        for (auto* o : d.pool)
            if (!o->activeSelf() && o->parent() == &pool->gameObject()) ++n;
        return n;
    }
};

TEST_F(PoolFixture, FillsOneCopyPerFrameAndGrowsOnDemand) {
    scene.Step();  // frame 1: Start begins the fill (one copy each)
    EXPECT_EQ(pool->poolDataList[0].pool.size(), 1u);
    scene.Step();
    // At one copy per frame the ring pool reaches its target of 3 on frame 3, while the effect
    // pool stopped at 1 on the first.
    scene.Step();
    EXPECT_EQ(Parked(pool->poolDataList[0]), 3u);
    EXPECT_EQ(Parked(pool->poolDataList[1]), 1u);
    scene.Step();
    scene.Step();
    EXPECT_EQ(pool->poolDataList[0].pool.size(), 3u);  // the routine has stopped adding
    EXPECT_EQ(pool->runningRoutineCount(), 0u);

    std::vector<Engine::GameObject*> spawned;
    for (int i = 0; i < 4; ++i) spawned.push_back(pool->Spawn(ring));
    for (auto* s : spawned) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->activeSelf());
        // Spawned copies leave the pool's hierarchy and stand at the top level of the scene.
        EXPECT_EQ(s->parent(), nullptr);
    }
    EXPECT_EQ(pool->poolDataList[0].pool.size(), 4u);  // the fourth is made and kept

    // A despawned copy is the next one handed out: the first inactive in list order.
    pool->Despawn(*spawned[2]);
    EXPECT_FALSE(spawned[2]->activeSelf());
    EXPECT_EQ(spawned[2]->parent(), &pool->gameObject());
    EXPECT_EQ(pool->Spawn(ring), spawned[2]);
}

TEST_F(PoolFixture, UnpooledTemplateReturnsNoneAndLogsItsName) {
    Engine::Template stranger{"Stranger", [](Engine::GameObject&) {}};
    EXPECT_EQ(pool->Spawn(stranger), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Stranger IS NOT BEING POOLED!");
}

TEST_F(PoolFixture, LifeTimerReturnsTheEffectAfterItsScaledLifeAndRestartsOnReuse) {
    // Enough frames to finish filling, so the Spawn below reuses the parked copy and does not make
    // a new one.
    for (int i = 0; i < 5; ++i) scene.Step();
    scene.clock().SetTimeScale(0.5f);  // 5 s of scaled time = 600 frames
    Engine::GameObject* fx = pool->Spawn(effect);
    ASSERT_NE(fx, nullptr);
    // Stops 10 frames short of the 600; the 12 that follow reach 602, so the end must fall between
    // the two checks.
    for (int i = 0; i < 590; ++i) scene.Step();
    EXPECT_TRUE(fx->activeSelf());
    for (int i = 0; i < 12; ++i) scene.Step();
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->parent(), &pool->gameObject());

    scene.clock().SetTimeScale(1.0f);
    EXPECT_EQ(pool->Spawn(effect), fx);
    // No frame has been stepped since Spawn, yet one frame's time is already gone: activation
    // resets the timer to 5 s and counts the current frame, leaving about 4.983 s at 60 Hz.
    EXPECT_FLOAT_EQ(fx->GetComponent<DestoryDespawnTimer>()->timeLeft, 5.0f - scene.clock().deltaTime());
    for (int i = 0; i < 305; ++i) scene.Step();
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(PoolFixture, TimerWithoutDespawnDestroysTheObject) {
    Engine::GameObject& obj = scene.CreateObject("Temp");
    // The object is inactive while the timer is added and set up, so both fields are in place when
    // activation starts the countdown.
    obj.SetActive(false);
    auto& timer = obj.AddComponent<DestoryDespawnTimer>();
    timer.willDespawn = false;
    timer.timeToLive = 0.5f;
    obj.SetActive(true);
    // Looks the timer up in the scene because obj and timer may not be used once the object is
    // destroyed. The flag leaves out the timers of pooled effects.
    auto destroyingTimers = [&] {
        std::size_t n = 0;
        for (auto* t : scene.FindAll<DestoryDespawnTimer>())
            if (!t->willDespawn) ++n;
        return n;
    };
    // Half a second is 30 frames at 60 Hz: after 28 the timer must still exist, and after 32 it
    // must be gone.
    for (int i = 0; i < 28; ++i) scene.Step();
    EXPECT_EQ(destroyingTimers(), 1u);
    for (int i = 0; i < 4; ++i) scene.Step();
    EXPECT_EQ(destroyingTimers(), 0u);
}

}  // namespace
