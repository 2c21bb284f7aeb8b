// The engine's own costs, headless.
//
// BM_IdleFrame: one frame of an idle scene of 25 components, each with an Update, 10 of which
// also run a routine that waits on time, a frame or a condition; beside it, in the same run, a
// bare loop that makes the same 25 virtual Update calls and nothing else (the floor a frame loop
// cannot go under). Each iteration runs a batch of frames and then a batch of bare loops, each
// timed on the steady clock; the reported time and frame_ns are one frame, bare_loop_ns one bare
// loop (medians over the batches). The other counters are counted from what was built and ran.
//
// BM_DestroyObjects: destroying a list of 1 000 and of 10 000 rows (each row an object with a
// rectangle and a picture under one list object), timed from the frame's destroy sweep to its
// end, both sizes built and destroyed in turn in each iteration; once as the whole list goes
// (list_*_ms) and once as a view clears its rows one by one and keeps the list (rows_*_ms).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/platform/AllocationCounter.h"
#include "bench/support/AimReport.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

using BenchClock = std::chrono::steady_clock;

double Nanoseconds(BenchClock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class Idle : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Calls a component's Update through the base class, as the frame loop does.
struct UpdateCaller : Engine::Component {
    static void Call(Engine::Component& c) { (c.*&UpdateCaller::Update)(); }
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
    constexpr int kBatch = 1000;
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
    std::vector<Engine::Component*> bare(components.begin(), components.end());

    auto updates = [&] {
        std::int64_t n = 0;
        for (const Idle* c : components) n += c->updates;
        return n;
    };
    std::size_t routines = 0;
    for (const Waiter* w : waiters) routines += w->runningRoutineCount();
    std::vector<double> frameNs, bareNs;
    std::int64_t frames = 0, frameUpdates = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t updatesBefore = updates();
        const std::size_t allocationsBefore = BenchAllocations::Count();
        const auto t0 = BenchClock::now();
        for (int i = 0; i < kBatch; ++i) scene.Step();
        const auto t1 = BenchClock::now();
        allocations += BenchAllocations::Count() - allocationsBefore;
        frameUpdates += updates() - updatesBefore;
        for (int i = 0; i < kBatch; ++i)
            for (Engine::Component* c : bare) UpdateCaller::Call(*c);
        const auto t2 = BenchClock::now();
        frames += kBatch;
        frameNs.push_back(Nanoseconds(t1 - t0) / kBatch);
        bareNs.push_back(Nanoseconds(t2 - t1) / kBatch);
        state.SetIterationTime(frameNs.back() * 1e-9);
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["frame_ns"] = Median(frameNs);
    state.counters["bare_loop_ns"] = Median(bareNs);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["components"] = static_cast<double>(components.size());
    state.counters["updates_per_frame"] = static_cast<double>(frameUpdates) / n;
    state.counters["routines"] = static_cast<double>(routines);
    state.counters["waiting_routines"] = static_cast<double>(scene.scheduler().waitingCount());
}
BENCHMARK(BM_IdleFrame)->UseManualTime()->Iterations(2000)->Repetitions(3);

// A list of rows as a view builds them; returns the list object.
Engine::GameObject& BuildList(Engine::Scene& scene, Engine::GameObject& canvas, int rows,
                              std::vector<Engine::GameObject*>& out) {
    Engine::GameObject& list = scene.CreateObject("List", &canvas);
    list.AddComponent<Engine::RectTransform>();
    out.clear();
    for (int i = 0; i < rows; ++i) {
        Engine::GameObject& row = scene.CreateObject("Row", &list);
        row.AddComponent<Engine::RectTransform>();
        row.AddComponent<Engine::Image>();
        out.push_back(&row);
    }
    scene.Step();
    return list;
}

// Milliseconds of the frame that destroys the whole list (wholeList) or each of its rows.
double DestroyMs(Engine::Scene& scene, Engine::GameObject& canvas, int rows, bool wholeList) {
    std::vector<Engine::GameObject*> made;
    Engine::GameObject& list = BuildList(scene, canvas, rows, made);
    if (wholeList)
        scene.Destroy(list);
    else
        for (Engine::GameObject* row : made) scene.Destroy(*row);
    const auto t0 = BenchClock::now();
    scene.Step();
    const double ms = Nanoseconds(BenchClock::now() - t0) * 1e-6;
    if (!wholeList) {
        scene.Destroy(list);
        scene.Step();
    }
    return ms;
}

void BM_DestroyObjects(benchmark::State& state) {
    Engine::Scene scene;
    Engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    scene.Initialise();
    const std::size_t baseline = scene.objectCount();
    std::vector<double> list1k, list10k, rows1k, rows10k;
    for (auto _ : state) {
        list1k.push_back(DestroyMs(scene, canvas, 1000, true));
        list10k.push_back(DestroyMs(scene, canvas, 10000, true));
        rows1k.push_back(DestroyMs(scene, canvas, 1000, false));
        rows10k.push_back(DestroyMs(scene, canvas, 10000, false));
        if (scene.objectCount() != baseline) return state.SkipWithError("objects were left behind");
    }
    state.counters["list_1000_ms"] = Median(list1k);
    state.counters["list_10000_ms"] = Median(list10k);
    state.counters["rows_1000_ms"] = Median(rows1k);
    state.counters["rows_10000_ms"] = Median(rows10k);
}
BENCHMARK(BM_DestroyObjects)->Iterations(7)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kAims =
    BenchSupport::AimReport::Declare({.benchmark = "BM_IdleFrame",
                                      .name = "idle frame (25 updating components, 10 routines)",
                                      .figure = "frame_ns",
                                      .unit = "ns",
                                      .atMost = 100,
                                      .reference = "bare_loop_ns",
                                      .referenceName = "bare loop of the same 25 virtual calls",
                                      .ratioAtMost = 1.5}) &&
    BenchSupport::AimReport::Declare({.benchmark = "BM_DestroyObjects",
                                      .name = "destroying a list of 10 000 rows",
                                      .figure = "list_10000_ms",
                                      .unit = "ms",
                                      .reference = "list_1000_ms",
                                      .referenceName = "a list of 1 000",
                                      .ratioAtMost = 12}) &&
    BenchSupport::AimReport::Declare({.benchmark = "BM_DestroyObjects",
                                      .name = "destroying 10 000 rows one by one",
                                      .figure = "rows_10000_ms",
                                      .unit = "ms",
                                      .reference = "rows_1000_ms",
                                      .referenceName = "1 000 rows",
                                      .ratioAtMost = 12});

}  // namespace

BENCH_AIMS_MAIN()
