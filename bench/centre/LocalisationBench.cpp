// Localisation::GetString on a loaded table, next to what the same lookup costs as a bare hash map
// find and as a copied string, in the same run. Each lookup cycles through the 32 keys of the
// shipped German table, held as std::string the way a LocalisedString holds its Key.
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/platform/AllocationCounter.h"
#include "centre/localisation/Localisation.h"
#include "centre/localisation/StringTableResources.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace {

using VokCenterTool::Language;
using VokCenterTool::Localisation;

std::vector<std::string> LoadedKeys(Language language) {
    static const bool registered = VokCenterTool::StringTableResources::Register(Engine::Services::resources()) > 0;
    benchmark::DoNotOptimize(registered);
    Localisation::SetLanguage(language);
    return Localisation::GetKeys();
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
    const auto allocations = BenchAllocations::Count() - before;
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["keys"] = 32;
}

void BM_GetString(benchmark::State& state) {
    const auto keys = LoadedKeys(Language::DE);
    std::size_t i = 0;
    const std::size_t before = BenchAllocations::Count();
    for (auto _ : state) {
        const std::string& text = Localisation::GetString(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(text.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetString);

// An unknown key answers with the key itself.
void BM_GetStringUnknownKey(benchmark::State& state) {
    LoadedKeys(Language::DE);
    const std::vector<std::string> keys = {"not_a_key_of_the_centre_at_all", "missing_key", "another_missing_one"};
    std::size_t i = 0;
    const std::size_t before = BenchAllocations::Count();
    for (auto _ : state) {
        const std::string& text = Localisation::GetString(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(text.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetStringUnknownKey);

// Reference: a bare std::unordered_map find over the same keys and texts, the floor of a lookup.
void BM_ReferenceMapFind(benchmark::State& state) {
    const auto keys = LoadedKeys(Language::DE);
    std::unordered_map<std::string, std::string> map;
    for (const auto& key : keys) map.emplace(key, Localisation::GetString(key));
    std::size_t i = 0;
    const std::size_t before = BenchAllocations::Count();
    for (auto _ : state) {
        const auto it = map.find(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(it->second.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ReferenceMapFind);

// Reference: the same lookup when the caller keeps a copy, as a by-value interface would force.
void BM_ReferenceGetStringCopied(benchmark::State& state) {
    const auto keys = LoadedKeys(Language::DE);
    std::size_t i = 0;
    const std::size_t before = BenchAllocations::Count();
    for (auto _ : state) {
        std::string copy = Localisation::GetString(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(copy.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ReferenceGetStringCopied);

// Capitals through ICU, as a label with _caps shows them.
void BM_GetUpperCaseString(benchmark::State& state) {
    const auto keys = LoadedKeys(Language::DE);
    std::size_t i = 0;
    const std::size_t before = BenchAllocations::Count();
    for (auto _ : state) {
        std::string upper = Localisation::GetUpperCaseString(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(upper.data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetUpperCaseString);

// A language change: parse and decode one shipped table (alternating two, so each one loads).
void BM_SetLanguageLoadsATable(benchmark::State& state) {
    LoadedKeys(Language::DE);
    bool greek = false;
    for (auto _ : state) {
        greek = !greek;
        Localisation::SetLanguage(greek ? Language::EL : Language::DE);
    }
    state.counters["tables_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SetLanguageLoadsATable);

}  // namespace

BENCHMARK_MAIN();
