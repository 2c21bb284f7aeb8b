// The game in a real window next to an empty window of the same size, in the same run: SDL on a
// virtual X display started for the run (software GL), the window loop that `ringtower --stats`
// measures (input, step, draw, present) with its defaults (540x960, real time, at most 60 frames
// a second), without sound. A frame is the loop thread's CPU time from one frame's end to the
// next, as `--stats` counts it, after 30 frames of start-up. Each iteration runs the empty
// window (a scene with nothing in it) and then the game for kFrames frames each, so the two
// interleave; game_mean_ms and empty_mean_ms are the medians over the iterations of each run's
// mean, the process_ figures add the other threads (the software renderer's). play:0 is the
// game as it opens (level 1 waiting for a tap, the tower turning), play:1 is the autoplay bot
// playing it.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AimReport.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/registry/Variables.h"
#include "game/scene/GameScene.h"
#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"
#include "tests/desktop/support/XvfbDisplay.h"

namespace {

using namespace Ringtower;

constexpr std::int64_t kWarmUpFrames = 30;
constexpr std::int64_t kFrames = 180;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct WindowRun {
    bool ok = false;
    double meanMs = 0;         // the loop thread
    double processMeanMs = 0;  // every thread
};

// Runs the scene in a window for the warm-up and kFrames frames.
WindowRun RunFrames(Engine::Scene& scene, Desktop::DesktopOptions options, Desktop::FrameHooks hooks) {
    options.title = "game-window-bench";
    options.audio = false;
    options.frames = kWarmUpFrames + kFrames + 1;
    double last = 0, threadSum = 0, processStart = 0, processEnd = 0;
    std::int64_t counted = 0;
    hooks.afterFrame = [&](std::int64_t frame) {
        const double now = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (frame > kWarmUpFrames && frame <= kWarmUpFrames + kFrames) {
            threadSum += now - last;
            ++counted;
        }
        if (frame == kWarmUpFrames) processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        if (frame == kWarmUpFrames + kFrames) processEnd = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        last = now;
        return true;
    };
    WindowRun run;
    run.ok = Desktop::RunWindow(scene, options, hooks) == 0 && counted == kFrames;
    run.meanMs = threadSum / static_cast<double>(kFrames);
    run.processMeanMs = (processEnd - processStart) / static_cast<double>(kFrames);
    return run;
}

void BM_GameWindowFrame(benchmark::State& state) {
    static DesktopTest::XvfbDisplay display;
    if (!display.ok()) return state.SkipWithError(display.reason().c_str());
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    std::random_device rd;
    const auto dataDir = std::filesystem::temp_directory_path() / ("ringtower-window-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    {
        GameSceneOptions gameOptions;
        gameOptions.contentDir = RINGTOWER_BENCH_CONTENT_DIR;
        gameOptions.dataDir = dataDir;
        GameScene game(gameOptions);
        // As the game's window runner sets it up: the skins' colours for their pictures.
        Desktop::DesktopOptions gameWindow;
        if (Variables::Color)
            for (const ColorScheme& s : Variables::Color->AllColorSchemes()) {
                gameWindow.pictureColours.emplace_back(s.ShopIconSprite(), s.ColorList());
                gameWindow.pictureColours.emplace_back(s.BackgroundTexture(), s.ColorList());
            }
        std::unique_ptr<AutoplayBot> bot;
        if (state.range(0) == 1) bot = std::make_unique<AutoplayBot>(game, AutoplayOptions{0, 0.0, 0});
        Desktop::FrameHooks gameHooks;
        gameHooks.step = [&](double seconds) {
            if (bot) bot->BeforeFrame();
            game.Step(seconds);
            if (bot) bot->AfterFrame();
        };
        Engine::Scene empty;
        empty.Initialise();

        std::vector<double> gameMs, emptyMs, gameProcessMs, emptyProcessMs;
        for (auto _ : state) {
            const WindowRun e = RunFrames(empty, Desktop::DesktopOptions{}, {});
            const WindowRun g = RunFrames(game.scene(), gameWindow, gameHooks);
            if (!e.ok || !g.ok) {
                state.SkipWithError("a window did not run its frames");
                break;
            }
            emptyMs.push_back(e.meanMs);
            gameMs.push_back(g.meanMs);
            emptyProcessMs.push_back(e.processMeanMs);
            gameProcessMs.push_back(g.processMeanMs);
            state.SetIterationTime((e.meanMs + g.meanMs) * 1e-3 * kFrames);
        }
        state.counters["game_mean_ms"] = Median(gameMs);
        state.counters["empty_mean_ms"] = Median(emptyMs);
        state.counters["game_process_mean_ms"] = Median(gameProcessMs);
        state.counters["empty_process_mean_ms"] = Median(emptyProcessMs);
        state.counters["frames_per_run"] = static_cast<double>(kFrames);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_GameWindowFrame)
    ->ArgName("play")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kAims =
    BenchSupport::AimReport::Declare({.benchmark = "BM_GameWindowFrame/play:0",
                                      .name = "ringtower window frame, level 1 waiting (loop thread CPU)",
                                      .figure = "game_mean_ms",
                                      .unit = "ms",
                                      .reference = "empty_mean_ms",
                                      .referenceName = "an empty window of the same size"}) &&
    BenchSupport::AimReport::Declare({.benchmark = "BM_GameWindowFrame/play:1",
                                      .name = "ringtower window frame, played by the bot (loop thread CPU)",
                                      .figure = "game_mean_ms",
                                      .unit = "ms",
                                      .reference = "empty_mean_ms",
                                      .referenceName = "an empty window of the same size"});

}  // namespace

BENCH_AIMS_MAIN()
