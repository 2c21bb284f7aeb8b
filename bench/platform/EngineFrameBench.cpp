// One headless frame of an idle scene: 25 components, each with an Update, 10 of which also run a
// routine that waits on time, a frame or a condition. Time per iteration is time per frame; the
// counters are counted from what was built and what ran, not written in.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/platform/AllocationCounter.h"
#include "platform/engine/core/Scene.h"

namespace {

class Idle : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class Waiter : public Idle {
public:
    Engine::Routine EveryFrame() {
        for (;;) co_await Engine::NextFrame{};
    }
    Engine::Routine LongWait() {
        for (;;) co_await Engine::Seconds{3600};
    }
    Engine::Routine Condition() {
        for (;;) co_await Engine::Until{[this] { return flag; }};
    }
    bool flag = false;
};

void BM_IdleFrame(benchmark::State& state) {
    Engine::Scene scene;
    std::vector<Idle*> components;
    for (int i = 0; i < 15; ++i) components.push_back(&scene.CreateObject("idle").AddComponent<Idle>());
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 10; ++i) {
        waiters.push_back(&scene.CreateObject("waiter").AddComponent<Waiter>());
        components.push_back(waiters.back());
    }
    scene.Initialise();
    scene.Step();
    for (int i = 0; i < 10; ++i) {
        Waiter& w = *waiters[static_cast<std::size_t>(i)];
        if (i % 3 == 0)
            w.StartRoutine(w.EveryFrame());
        else if (i % 3 == 1)
            w.StartRoutine(w.LongWait());
        else
            w.StartRoutine(w.Condition());
    }
    for (int i = 0; i < 100; ++i) scene.Step();  // steady state

    auto updates = [&] {
        std::int64_t n = 0;
        for (const Idle* c : components) n += c->updates;
        return n;
    };
    std::size_t routines = 0;
    for (const Waiter* w : waiters) routines += w->runningRoutineCount();
    const std::int64_t updatesBefore = updates();
    std::size_t before = BenchAllocations::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        scene.Step();
        ++frames;
    }
    std::size_t allocations = BenchAllocations::Count() - before;
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["components"] = static_cast<double>(components.size());
    state.counters["updates_per_frame"] = static_cast<double>(updates() - updatesBefore) / n;
    state.counters["routines"] = static_cast<double>(routines);
    state.counters["waiting_routines"] = static_cast<double>(scene.scheduler().waitingCount());
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
