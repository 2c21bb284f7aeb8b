// CPU time per frame of the centre in a real window (SDL on a virtual X display started for the
// run, software GL), frames stepped at a fixed 1/60 s as fast as they go: the frame loop's own
// thread, from one frame's end to the next (input, step, draw, present), after 30 frames of
// start-up. The mean is the benchmark's CPU time; mean_ms and p99_ms are the same samples'
// figures; process_mean_ms adds the other threads (the software renderer's). page:0 is the
// reference in the same run: the same window and scene with the centre built and closed (an
// empty host page). page:1 is the help centre on its categories, page:2 on the first section's
// articles with the first article expanded; the shipped help centre is served from memory.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/centre/HelpCentreBrowsing.h"
#include "bench/centre/ShippedHelpDesk.h"
#include "centre/core/CentreResources.h"
#include "centre/core/Dispatcher.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/helpcentre/ArticleToggleElement.h"
#include "centre/helpcentre/HelpCenterArticlesViewController.h"
#include "centre/helpcentre/HelpCenterMainViewController.h"
#include "centre/helpcentre/HelpCenterSectionsViewController.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "platform/desktop/RunWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Button.h"
#include "tests/desktop/support/XvfbDisplay.h"

namespace {

using namespace VokCenterTool;
using CentreBench::HelpCentreBrowsing;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Opens the page asked for; false when the help centre did not get there.
bool OpenPage(Engine::Scene& scene, int page) {
    if (page == 0) return true;
    VokCenter::HelpCenter()->Open(5, Language::EN_US, "");
    NavigationController& nav = *VokCenter::HelpCenter()->Navigation();
    const auto frame = [&scene] { scene.Step(1.0 / 60.0); };
    if (!HelpCentreBrowsing::Settle(nav, frame)) return false;
    if (page == 1) return HelpCentreBrowsing::Shown(nav, nav.GetViewController<HelpCenterMainViewController>());
    // The first category, then its first section.
    const auto pressFirst = [&](ViewController* view) {
        if (!view || HelpCentreBrowsing::Buttons(view).empty()) return false;
        HelpCentreBrowsing::Buttons(view).front()->Button()->Press();
        return HelpCentreBrowsing::Settle(nav, frame);
    };
    if (!pressFirst(nav.GetViewController<HelpCenterMainViewController>()) ||
        !pressFirst(nav.GetViewController<HelpCenterSectionsViewController>()))
        return false;
    auto* articles = nav.GetViewController<HelpCenterArticlesViewController>();
    if (!HelpCentreBrowsing::Shown(nav, articles)) return false;
    auto* toggle = articles->gameObject().GetComponentInChildren<ArticleToggleElement>();
    if (!toggle) return false;
    toggle->Button()->Press();
    return toggle->IsActive;
}

void BM_CentreWindowFrame(benchmark::State& state) {
    static DesktopTest::XvfbDisplay display;
    if (!display.ok()) return state.SkipWithError(display.reason().c_str());
    CentreResources::AddBuiltIn();
    CentreBench::ShippedHelpDesk desk;
    Engine::Services::device().SetScreenSize(540, 960);
    Engine::Scene scene;
    scene.CreateObject("Dispatcher").AddComponent<Dispatcher>();
    VokCenterBuilder::Build(scene);
    scene.Initialise();
    scene.input().SetScreenSize({540, 960});
    if (!OpenPage(scene, static_cast<int>(state.range(0)))) return state.SkipWithError("the page did not open");

    Desktop::DesktopOptions options;
    options.title = "centre-bench";
    options.audio = false;
    options.fixedStep = 1.0 / 60.0;
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    double last = 0, processStart = 0;
    bool ended = false;
    Desktop::FrameHooks hooks;
    hooks.afterFrame = [&](std::int64_t frame) {
        const double now = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (frame > 30) samples.push_back(now - last);
        last = now;
        if (frame < 30) return true;
        if (frame == 30) processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        ended = !state.KeepRunning();
        return !ended;
    };
    const int code = Desktop::RunWindow(scene, options, hooks);
    const double processMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    if (code != 0 || !ended) return state.SkipWithError("the window did not run");
    // The last sample is the frame that ended the run, cut short before its present.
    if (!samples.empty()) samples.pop_back();
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples) sum += s;
    const std::size_t n = samples.size();
    state.counters["mean_ms"] = n ? sum / static_cast<double>(n) : 0;
    state.counters["p99_ms"] = n ? samples[std::min(n - 1, (n * 99 + 99) / 100 - 1)] : 0;
    state.counters["frames"] = static_cast<double>(n);
    state.counters["process_mean_ms"] = processMs / static_cast<double>(state.iterations());
    VokCenter::HelpCenter()->Close();
}
BENCHMARK(BM_CentreWindowFrame)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
