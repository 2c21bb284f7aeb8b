// Gameplay on the real scene at the 1/60 s step: frames of play on a tall tower with a tap every
// four frames and rings completing (time and heap allocations per frame and per shot), whole
// levels played through ring completion, the ring drop and the win (time per frame, its 99th
// percentile, allocations per level), and the autoplay bot's throughput (levels per CPU second
// and per wall second apart: the wall time is mostly the saves' disk syncs).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/platform/AllocationCounter.h"
#include "bench/support/AimReport.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "game/scene/GameScene.h"
#include "platform/engine/log/Log.h"

// Marks the timed part of a benchmark for a debugger that hunts allocations.
extern "C" __attribute__((noinline)) void GameBenchTimedBegin() {
    asm volatile("");
}
extern "C" __attribute__((noinline)) void GameBenchTimedEnd() {
    asm volatile("");
}

namespace {

using namespace Ringtower;

// A data folder of its own for each scene, removed afterwards.
class BenchData {
public:
    BenchData() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("ringtower-bench-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~BenchData() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::unique_ptr<GameScene> MakeGame(const BenchData& data) {
    GameSceneOptions options;
    options.contentDir = RINGTOWER_BENCH_CONTENT_DIR;
    options.dataDir = data.path();
    return std::make_unique<GameScene>(options);
}

void QuietLog() {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
}

constexpr int kTowerRings = 16;
constexpr int kTapEvery = 4;  // frames: fifteen taps a second (balls_in_flight counts what the gun fired)

void BM_PlayFrame(benchmark::State& state) {
    QuietLog();
    BenchData data;
    auto game = MakeGame(data);
    for (int i = 0; i < 3; ++i) game->Step();  // the saved state is loaded
    // One ball per ring lets the bot raise the tower quickly; the level's floors are made endless
    // once it runs, so the tower reaches its height whatever the level's length.
    Levels::Manager->SetLevel(111);
    Core::DebugSettings->OneBulletPerFloor = true;
    {
        AutoplayBot bot(*game, AutoplayOptions{0, 0.0, 0});
        CylinderManager& tower = *Core::CylinderManager;
        for (int i = 0; i < 60 * 600; ++i) {
            if (tower.CylinderCount() == kTowerRings && Core::PlayerInput->CanFire() && Core::PaintGun->IsOn()) break;
            bot.BeforeFrame();
            game->Step();
            bot.AfterFrame();
            if (Core::GameFlow->IsGameRunning()) Levels::Manager->TotalFloors = 1 << 30;
        }
        if (tower.CylinderCount() != kTowerRings) {
            state.SkipWithError("the tower did not reach 16 rings");
            return;
        }
    }
    Core::DebugSettings->OneBulletPerFloor = false;
    // Play goes on: bad hits cost a spare life, and the level has floors without end, so rings
    // are painted, complete and drop in turn.
    Core::Lives->LivesRemaining = 1 << 30;
    Levels::Manager->TotalFloors = 1 << 30;
    BulletManager& balls = *Core::BulletManager;

    Engine::Scene& scene = game->scene();
    Engine::Input& input = scene.input();
    const Engine::Vector2 centre = input.screenSize() * 0.5f;
    PaintGun& gun = *Core::PaintGun;
    std::int64_t k = 0;
    double inFlight = 0;
    auto frame = [&] {
        const int phase = static_cast<int>(k++ % kTapEvery);
        if (phase == 0) input.SetPointer(true, centre);
        if (phase == 1) input.SetPointer(false, centre);
        game->Step();
        inFlight += gun.BallsInFlight();
    };
    // Warm: pools, routine frames, and the routine lists of sections that splash again and again.
    for (int i = 0; i < 20000; ++i) frame();

    inFlight = 0;
    const int floorsBefore = Levels::Manager->CurrentFloor;
    const std::uint64_t shotsBefore = gun.ShotsFired();
    const std::size_t allocsBefore = BenchAllocations::Count();
    std::int64_t frames = 0;
    GameBenchTimedBegin();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    GameBenchTimedEnd();
    const std::size_t allocs = BenchAllocations::Count() - allocsBefore;
    const std::uint64_t shots = gun.ShotsFired() - shotsBefore;
    const int ringsCompleted = Levels::Manager->CurrentFloor - floorsBefore;
    if (!Core::GameFlow->IsGameRunning()) return state.SkipWithError("the game stopped during play");
    if (ringsCompleted <= 0) return state.SkipWithError("no ring was completed");
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["rings"] = Core::CylinderManager->CylinderCount();
    state.counters["rings_completed_per_1000_frames"] = 1000.0 * ringsCompleted / n;
    state.counters["balls_in_flight"] = inFlight / n;
    state.counters["balls_left"] = balls.BulletsRemaining;
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["allocs_per_shot"] = shots ? static_cast<double>(allocs) / static_cast<double>(shots) : 0;
}
// 30 000 frames a repetition: some thirty rings complete in each.
BENCHMARK(BM_PlayFrame)->Iterations(30000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Whole levels as a player plays them: every ring painted, completed and dropped, then the win
// sequence, from the press of play to the end of the game. Only the game's own frames of a running
// game are timed and counted (the bot's work before and after each frame is not), each on the
// steady clock (a cheap read, unlike the thread's CPU clock, a system call of about half a
// microsecond); the median frame and the 99th percentile resist the other work of a shared
// machine. Each iteration is one level; the levels run on from index 10 (a boss level among them).
void BM_PlayLevel(benchmark::State& state) {
    using BenchClock = std::chrono::steady_clock;
    QuietLog();
    BenchData data;
    auto game = MakeGame(data);
    for (int i = 0; i < 3; ++i) game->Step();
    Levels::Manager->SetLevel(10);
    AutoplayBot bot(*game, AutoplayOptions{0, 0.0, 0});
    std::vector<double> frameMicros;
    frameMicros.reserve(1 << 20);
    std::size_t allocs = 0;
    std::int64_t rings = 0, levels = 0;
    for (auto _ : state) {
        double levelSeconds = 0;
        for (std::int64_t f = 0; f < 60LL * 60 * 30; ++f) {
            bot.BeforeFrame();
            const bool playing = Core::GameFlow->IsGameRunning();
            const std::size_t allocsBefore = BenchAllocations::Count();
            const auto start = BenchClock::now();
            game->Step();
            const auto end = BenchClock::now();
            if (playing) {
                allocs += BenchAllocations::Count() - allocsBefore;
                const double us = std::chrono::duration<double, std::micro>(end - start).count();
                levelSeconds += us * 1e-6;
                if (frameMicros.size() < frameMicros.capacity()) frameMicros.push_back(us);
            }
            if (bot.AfterFrame()) break;
        }
        state.SetIterationTime(levelSeconds);
        const AutoplayGame& g = bot.lastGame();
        if (!g.won || g.rings != g.totalRings) return state.SkipWithError("a level was not played through to its win");
        rings += g.rings;
        ++levels;
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    double sum = 0;
    for (double us : frameMicros) sum += us;
    const double n = static_cast<double>(frameMicros.empty() ? 1 : frameMicros.size());
    auto at = [&](double q) {
        return frameMicros.empty()
                   ? 0
                   : frameMicros[static_cast<std::size_t>(q * static_cast<double>(frameMicros.size() - 1))];
    };
    state.counters["us_per_frame"] = sum / n;
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["frames_per_level"] = levels ? n / static_cast<double>(levels) : 0;
    state.counters["rings_per_level"] = levels ? static_cast<double>(rings) / static_cast<double>(levels) : 0;
    state.counters["allocs_per_level"] = levels ? static_cast<double>(allocs) / static_cast<double>(levels) : 0;
}
BENCHMARK(BM_PlayLevel)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A new player plays the first levels without misses, the bot at the controls; each iteration is
// one whole run from a fresh data folder. A run that does not win every level of the range within
// its frame cap fails. Levels per second are given per CPU second of this thread and per wall
// second apart: the saves' disk syncs (a few per level) are wall time the CPU does not see.
void BM_AutoplayLevels(benchmark::State& state) {
    QuietLog();
    const int levels = static_cast<int>(state.range(0));
    std::int64_t frames = 0;
    double wallSeconds = 0, cpuSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchData data;
        auto game = MakeGame(data);
        AutoplayBot bot(*game, AutoplayOptions{levels, 0.0, 0});
        state.ResumeTiming();
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        int runWon = 0;
        for (std::int64_t f = 0; runWon < levels && f < 60LL * 60 * 60 * 10; ++f) {
            bot.BeforeFrame();
            game->Step();
            ++frames;
            if (bot.AfterFrame() && bot.lastGame().won) ++runWon;
        }
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        won += runWon;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (runWon < levels)
            return state.SkipWithError(("the bot won " + std::to_string(runWon) + " of " + std::to_string(levels) +
                                        " levels before the frame cap")
                                           .c_str());
    }
    state.counters["levels_per_cpu_s"] = cpuSeconds > 0 ? won / cpuSeconds : 0;
    state.counters["levels_per_wall_s"] = wallSeconds > 0 ? won / wallSeconds : 0;
    state.counters["cpu_ms_per_level"] = won ? cpuSeconds * 1e3 / won : 0;
    state.counters["wall_ms_per_level"] = won ? wallSeconds * 1e3 / won : 0;
    state.counters["frames_per_level"] = won ? static_cast<double>(frames) / won : 0;
    state.counters["cpu_us_per_frame"] = frames ? cpuSeconds * 1e6 / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_AutoplayLevels)->Arg(40)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kAims =
    BenchSupport::AimReport::Declare({.benchmark = "BM_PlayFrame",
                                      .name = "frame of play (a tap every 4 frames, rings completing)",
                                      .figure = "cpu_time",
                                      .unit = "us",
                                      .atMost = 2}) &&
    BenchSupport::AimReport::Declare({.benchmark = "BM_PlayLevel",
                                      .name = "median frame of whole levels played",
                                      .figure = "median_us",
                                      .unit = "us"}) &&
    BenchSupport::AimReport::Declare({.benchmark = "BM_AutoplayLevels/40",
                                      .name = "autoplay, levels per CPU second",
                                      .figure = "levels_per_cpu_s",
                                      .unit = "levels/s"}) &&
    BenchSupport::AimReport::Declare({.benchmark = "BM_AutoplayLevels/40",
                                      .name = "autoplay, levels per wall second",
                                      .figure = "levels_per_wall_s",
                                      .unit = "levels/s"});

}  // namespace

BENCH_AIMS_MAIN()
