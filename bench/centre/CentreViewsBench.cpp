// Going back in the help centre, headless, with the shipped help centre served from memory.
// BM_BackToVisitedViews: from an articles list back to its sections and forward to a section's
// articles again, every view visited before in this language, so no request leaves the process
// (counted). With other_section:0 it is the same section each time and the kept view shows at
// once; with 1 the two sections take turns and the view is refilled from the request manager's
// cache, which still answers through a pool thread and the dispatcher. The reference in the same
// run, BM_FirstVisitOfArticles, is that second case with the lists' cache cleared before each
// step: a download from the in-memory help desk (no network time in it), decoded and converted.
// Times are wall-clock (part of the work is on the pool); frames are stepped back to back.
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/centre/HelpCentreBrowsing.h"
#include "bench/centre/ShippedHelpDesk.h"
#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/PreloaderElement.h"
#include "centre/helpcentre/HelpCenterArticlesViewController.h"
#include "centre/helpcentre/HelpCenterMainViewController.h"
#include "centre/helpcentre/HelpCenterSectionsViewController.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "platform/engine/ui/Button.h"
#include "tests/centre/support/HelpCentreScene.h"

namespace {

using namespace VokCenterTool;
using CentreBench::HelpCentreBrowsing;
using CentreBench::ShippedHelpDesk;

// The help centre opened in English and browsed to the first category's first section.
class BrowsedCentre {
public:
    BrowsedCentre() {
        centre_.Help().Open(5, Language::EN_US, "");
        if (!Settle()) return;
        auto* main = Nav().GetViewController<HelpCenterMainViewController>();
        if (!main || Buttons(main).empty()) return;
        Buttons(main).front()->Button()->Press();
        if (!Settle()) return;
        sections_ = Nav().GetViewController<HelpCenterSectionsViewController>();
        if (!sections_ || Buttons(sections_).empty()) return;
        Buttons(sections_).front()->Button()->Press();
        if (!Settle()) return;
        articles_ = Nav().GetViewController<HelpCenterArticlesViewController>();
    }
    bool ok() { return Shown(articles_); }

    NavigationController& Nav() { return centre_.Navigation(); }
    bool SettleOn(ViewController* view) { return Settle() && Shown(view); }
    HelpCenterSectionsViewController* Sections() const { return sections_; }
    HelpCenterArticlesViewController* Articles() const { return articles_; }
    ShippedHelpDesk& Desk() { return desk_; }
    void Frame() { centre_.Frames(1); }
    bool Shown(ViewController* view) { return HelpCentreBrowsing::Shown(Nav(), view); }
    static std::vector<CategoryButtonElement*> Buttons(ViewController* view) {
        return HelpCentreBrowsing::Buttons(view);
    }

private:
    bool Settle() {
        return HelpCentreBrowsing::Settle(Nav(), [this] { Frame(); });
    }

    ShippedHelpDesk desk_;
    CentreTests::HelpCentreScene centre_;
    HelpCenterSectionsViewController* sections_ = nullptr;
    HelpCenterArticlesViewController* articles_ = nullptr;
};

// Back to the sections, then forward to a section's articles, both visited before: the same
// section each time, or the two sections in turn; with `downloadAgain` the lists' cache is
// cleared before each step (not timed), so every list is downloaded again.
void BackAndForth(benchmark::State& state, bool alternate, bool downloadAgain) {
    BrowsedCentre centre;
    if (!centre.ok()) return state.SkipWithError("the help centre could not be browsed to an articles list");
    const auto sections = BrowsedCentre::Buttons(centre.Sections());
    if (sections.size() < 2) return state.SkipWithError("the first category has fewer than two sections");
    // Both sections' lists visited once before timing.
    for (CategoryButtonElement* section : {sections[1], sections[0]}) {
        centre.Nav().Pop();
        section->Button()->Press();
        if (!centre.SettleOn(centre.Articles())) return state.SkipWithError("a list did not come");
    }
    const std::int64_t before = centre.Desk().Requests();
    std::int64_t frames = 0, late = 0, turn = 0;
    for (auto _ : state) {
        if (downloadAgain) {
            state.PauseTiming();
            RequestManager::Instance().Cache().Clear();
            state.ResumeTiming();
        }
        centre.Nav().Pop();
        centre.Frame();
        late += centre.Shown(centre.Sections()) ? 0 : 1;
        sections[alternate ? static_cast<std::size_t>(++turn % 2) : 0]->Button()->Press();
        // Frames back to back, microseconds apart: a list read from the cache still comes
        // through a pool thread and the dispatcher, which may take more than one such frame.
        do {
            centre.Frame();
            ++frames;
        } while (!centre.Shown(centre.Articles()));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["requests_per_iteration"] = static_cast<double>(centre.Desk().Requests() - before) / n;
    state.counters["frames_until_up"] = static_cast<double>(frames) / n;
    state.counters["sections_not_up_after_a_frame"] = static_cast<double>(late);
}

// other_section:0 — the kept articles view shows its own list again; 1 — it is refilled from the
// request manager's cache.
void BM_BackToVisitedViews(benchmark::State& state) {
    BackAndForth(state, state.range(0) == 1, false);
}
BENCHMARK(BM_BackToVisitedViews)
    ->ArgName("other_section")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The reference: the sections in turn, each list downloaded again.
void BM_FirstVisitOfArticles(benchmark::State& state) {
    BackAndForth(state, true, true);
}
BENCHMARK(BM_FirstVisitOfArticles)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
