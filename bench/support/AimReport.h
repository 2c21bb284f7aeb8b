#pragma once
#include <limits>
#include <string>

namespace BenchSupport {

// What a benchmark is meant to hold, read from the figures it reports: a figure (one of its
// counters, or "real_time" / "cpu_time" per iteration) with bounds, and optionally a reference
// measured in the same run (another counter of the same benchmark, in the same unit) with a
// bound on figure / reference. With repetitions the medians are compared.
struct Aim {
    std::string benchmark{};  // the benchmark as reported: its function name, or "name/args"
    std::string name{};       // what the figure is, e.g. "idle frame"
    std::string figure{};     // a counter, or "real_time" / "cpu_time"
    std::string unit{};       // the figure's unit, e.g. "ns"; times are converted to it
    double atMost = std::numeric_limits<double>::infinity();
    double atLeast = -std::numeric_limits<double>::infinity();
    std::string reference{};      // a counter, or "" for none
    std::string referenceName{};  // what the reference is, e.g. "bare loop of 25 virtual calls"
    double ratioAtMost = std::numeric_limits<double>::infinity();
};

// Prints, after the usual report of a benchmark executable, one line per aim of the benchmarks
// that ran, e.g.
//   aim idle frame: 81.3 ns (at most 100 ns); bare loop of 25 virtual calls: 60.2 ns; ratio 1.35 (at most 1.5): holds
// ending in "holds", "MISSED" or "FAILED: <why>" (the benchmark stopped with an error, or did
// not report the figure), or "reported" for an aim without a bound. `make bench` gathers these
// lines at the end of its output.
class AimReport {
public:
    // Declares an aim; call before Main, e.g. from a namespace-scope initialiser.
    static bool Declare(Aim aim);
    // Runs the benchmarks named on the command line (as BENCHMARK_MAIN does), then the aims.
    static int Main(int argc, char** argv);
};

}  // namespace BenchSupport

#define BENCH_AIMS_MAIN()                                   \
    int main(int argc, char** argv) {                       \
        return ::BenchSupport::AimReport::Main(argc, argv); \
    }
