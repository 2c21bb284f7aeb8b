// A Future processed on a pool thread and delivered to its callback by the main thread's next
// dispatcher frame: the round trip from Process() to the callback, and the heap allocations one
// future costs. The reference hands the same work to the same pool by hand (a work item that
// gives the main thread an action through Dispatcher::InvokeAsync), so the ratio is what the
// future itself adds. Frames run back to back here (no 16 ms frame wait): the numbers are the
// machinery's cost, to which a real host adds up to one frame of waiting.
#include <atomic>
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/platform/AllocationCounter.h"
#include "centre/core/Dispatcher.h"
#include "centre/futures/Future.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/threading/ThreadPool.h"

namespace {
using namespace VokCenterTool;
using Clock = std::chrono::steady_clock;

struct Host {
    Engine::Scene scene;
    Engine::ThreadPool pool{2};
    Host() {
        scene.CreateObject("Dispatcher").AddComponent<Dispatcher>();
        scene.Initialise();
    }
};

// Steps frames until `done`; returns how many it took.
template <class Done>
int FramesUntil(Host& host, const Done& done) {
    int frames = 0;
    while (!done()) {
        host.scene.Step();
        ++frames;
    }
    return frames;
}

void BM_FutureRoundTrip(benchmark::State& state) {
    Host host;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        bool delivered = false;
        const std::size_t before = BenchAllocations::Count();
        const auto start = Clock::now();
        auto future = Future<int>::Create();
        future->OnSuccess([&delivered](IFuture<int>& f) { delivered = f.Value() == 7; });
        future->Process([] { return 7; }, host.pool);
        frames += FramesUntil(host, [&] { return delivered; });
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        future.reset();
        allocations += BenchAllocations::Count() - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["round_trip_us"] = seconds / n * 1e6;
    state.counters["allocs_per_future"] = static_cast<double>(allocations) / n;
    state.counters["frames_per_trip"] = static_cast<double>(frames) / n;
}
BENCHMARK(BM_FutureRoundTrip)->UseRealTime();

void BM_HandOffReference(benchmark::State& state) {
    Host host;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        bool delivered = false;
        const std::size_t before = BenchAllocations::Count();
        const auto start = Clock::now();
        host.pool.QueueUserWorkItem([&delivered] {
            const int value = 7;
            Dispatcher::InvokeAsync([&delivered, value] { delivered = value == 7; });
        });
        frames += FramesUntil(host, [&] { return delivered; });
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocations += BenchAllocations::Count() - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["round_trip_us"] = seconds / n * 1e6;
    state.counters["allocs_per_future"] = static_cast<double>(allocations) / n;
    state.counters["frames_per_trip"] = static_cast<double>(frames) / n;
}
BENCHMARK(BM_HandOffReference)->UseRealTime();

// Completion on the main thread: Assign runs the callback at once, no frame involved.
void BM_FutureAssignOnMainThread(benchmark::State& state) {
    Host host;
    std::size_t allocations = 0;
    int sum = 0;
    for (auto _ : state) {
        const std::size_t before = BenchAllocations::Count();
        auto future = Future<int>::Create();
        future->OnSuccess([&sum](IFuture<int>& f) { sum += f.Value(); });
        future->Assign(1);
        future.reset();
        allocations += BenchAllocations::Count() - before;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_future"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FutureAssignOnMainThread);

}  // namespace

BENCHMARK_MAIN();
