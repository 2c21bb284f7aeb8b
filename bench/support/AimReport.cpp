/*
 * Keeps a list of aims declared by the benchmarks and, once they have run, prints one line per aim
 * saying whether its figure is within its limits. Declare fills the list before Main starts the
 * run; a reporter then copies each run while forwarding it to the normal display, and Finalize
 * matches the copies against the list. The verdict is text only: Main returns 0 even when an aim
 * is missed.
 */
#include "bench/support/AimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

#include <benchmark/benchmark.h>

namespace BenchSupport {
namespace {

// A function-local static is built on first use, so Declare can be called from static initialisers
// in other source files, whatever order they run in.
std::vector<Aim>& Declared() {
    static std::vector<Aim> aims;
    return aims;
}

std::string Number(double v) {
    char buf[64];
    const double a = std::fabs(v);
    if (a >= 100 || a == 0)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else if (a >= 10)
        std::snprintf(buf, sizeof buf, "%.1f", v);
    else if (a >= 0.01)
        std::snprintf(buf, sizeof buf, "%.2f", v);
    else
        std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

double SecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1;
    }
    return 1;
}

// How many seconds one of `unit` is, or 0 for a unit that is no time.
double SecondsPer(const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us") return 1e-6;
    if (unit == "ms") return 1e-3;
    if (unit == "s") return 1;
    return 0;
}

// A figure of one run, or NaN when the run does not report it.
double Read(const benchmark::BenchmarkReporter::Run& run, const std::string& what, const std::string& unit) {
    if (what == "real_time" || what == "cpu_time") {
        const double to = SecondsPer(unit);
        if (to == 0) return std::nan("");
        // The adjusted times are per iteration in the run's own unit, so they pass through
        // seconds: 0.002 in a run reported in ms, wanted in us, is 0.002 * 1e-3 / 1e-6 = 2.
        const double t = what == "real_time" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        return t * SecondsPer(run.time_unit) / to;
    }
    // Counters are not converted, so the aim's unit must be the one the benchmark stored the
    // counter in.
    auto it = run.counters.find(what);
    return it == run.counters.end() ? std::nan("") : static_cast<double>(it->second);
}

// Sorts its own copy; an even count averages the middle two, so 1, 2, 4, 10 gives 3. NaN for an
// empty list lets PrintAim tell a missing figure from a zero.
double Median(std::vector<double> v) {
    if (v.empty()) return std::nan("");
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An aim may name the function alone, which matches its runs with any arguments, or add them, as
// in BM_AutoplayLevels/40. Iteration and repetition settings are separate fields of the run name
// and do not matter here.
bool Names(const Aim& aim, const benchmark::BenchmarkReporter::Run& run) {
    const benchmark::BenchmarkName& n = run.run_name;
    return aim.benchmark == n.function_name || (!n.args.empty() && aim.benchmark == n.function_name + "/" + n.args);
}

// Forwards to the reporter the command line asks for, keeping the runs that aims read.
class AimReporter : public benchmark::BenchmarkReporter {
public:
    explicit AimReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

    bool ReportContext(const Context& context) override {
        // The library sets the streams on this reporter only, so they are handed on before the
        // display prints anything.
        display_.SetOutputStream(&GetOutputStream());
        display_.SetErrorStream(&GetErrorStream());
        return display_.ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) runs_.push_back(r);
        display_.ReportRuns(runs);
    }
    void Finalize() override {
        // The display finishes first, so the aim lines come after its complete output.
        display_.Finalize();
        for (const Aim& aim : Declared()) PrintAim(aim);
    }

private:
    void PrintAim(const Aim& aim) {
        // Pointers into runs_ stay valid because no run is added while aims are printed.
        std::vector<const Run*> mine;
        for (const Run& r : runs_)
            if (Names(aim, r)) mine.push_back(&r);
        if (mine.empty()) return;  // filtered out
        std::ostream& out = GetOutputStream();
        out << "aim " << aim.name << ": ";
        // A single failed run fails the aim, even if other repetitions gave figures.
        for (const Run* r : mine)
            if (r->error_occurred) {
                out << "FAILED: " << r->error_message << "\n";
                return;
            }
        // The median aggregate when there is one, else the median over the runs.
        auto value = [&](const std::string& what) {
            for (const Run* r : mine)
                if (r->run_type == Run::RT_Aggregate && r->aggregate_name == "median") return Read(*r, what, aim.unit);
            std::vector<double> v;
            for (const Run* r : mine)
                if (r->run_type == Run::RT_Iteration)
                    if (double x = Read(*r, what, aim.unit); !std::isnan(x)) v.push_back(x);
            return Median(v);
        };
        const double figure = value(aim.figure);
        if (std::isnan(figure)) {
            out << "FAILED: the benchmark reported no " << aim.figure << "\n";
            return;
        }
        bool holds = figure <= aim.atMost && figure >= aim.atLeast;
        out << Number(figure) << " " << aim.unit;
        if (std::isfinite(aim.atMost)) out << " (at most " << Number(aim.atMost) << " " << aim.unit << ")";
        if (std::isfinite(aim.atLeast)) out << " (at least " << Number(aim.atLeast) << " " << aim.unit << ")";
        if (!aim.reference.empty()) {
            const double reference = value(aim.reference);
            // A zero or negative reference is treated like a missing one, since the ratio would
            // mean nothing.
            if (std::isnan(reference) || reference <= 0) {
                out << "; FAILED: the benchmark reported no " << aim.reference << "\n";
                return;
            }
            const double ratio = figure / reference;
            // Both limits must hold: with at most 100 and a ratio of at most 1.5, a figure of 80
            // against a reference of 50 gives 1.6 and is missed.
            holds = holds && ratio <= aim.ratioAtMost;
            out << "; " << aim.referenceName << ": " << Number(reference) << " " << aim.unit << "; ratio "
                << Number(ratio);
            if (std::isfinite(aim.ratioAtMost)) out << " (at most " << Number(aim.ratioAtMost) << ")";
        }
        const bool bounded = std::isfinite(aim.atMost) || std::isfinite(aim.atLeast) || std::isfinite(aim.ratioAtMost);
        out << ": " << (!bounded ? "reported" : holds ? "holds" : "MISSED") << "\n";
    }

    benchmark::BenchmarkReporter& display_;
    std::vector<Run> runs_;
};

}  // namespace

// The result is true so that a namespace-scope constant can be initialised by a chain of calls
// joined with &&, each of which then runs.
bool AimReport::Declare(Aim aim) {
    Declared().push_back(std::move(aim));
    return true;
}

int AimReport::Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so anything left is a mistake and ends
    // the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Created after Initialize because the parsed flags choose the display's format.
    AimReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
