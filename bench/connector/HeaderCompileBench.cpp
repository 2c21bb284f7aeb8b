// How long a host's source file takes to compile when it includes the connector's one
// interface header, next to one that includes only the JSON library's header, with the same
// compiler and flags, in alternating runs; the CPU time of each compiler run is taken (so the
// machine's other work does not count) and the medians are compared. Also the forward header.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// CPU seconds of one compiler run of `source`, or a negative number when it failed.
double CompileSeconds(const fs::path& source) {
    std::vector<std::string> words = {BENCH_CXX, "-std=c++20",    "-O2", "-I" BENCH_SOURCE_ROOT,
                                      "-c",      source.string(), "-o",  "/dev/null"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path folder = fs::temp_directory_path() / ("connector-header-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"umbrella", "#include \"connector/VelmoraConnector.h\"\n"},
        {"json", "#include <nlohmann/json.hpp>\n"},
        {"fwd", "#include \"connector/fwd.h\"\n"}};
    std::vector<std::vector<double>> times(files.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const fs::path source = folder / (files[i].first + ".cpp");
            std::ofstream(source) << files[i].second;
            const double seconds = CompileSeconds(source);
            if (seconds < 0) {
                std::fprintf(stderr, "compiling %s failed\n", source.c_str());
                fs::remove_all(folder);
                return 1;
            }
            times[i].push_back(seconds);
        }
    }
    fs::remove_all(folder);
    std::printf("median CPU seconds of %d compiler runs each (%s -std=c++20 -O2):\n", runs, BENCH_CXX);
    for (std::size_t i = 0; i < files.size(); ++i)
        std::printf("  %-9s %.3f s\n", files[i].first.c_str(), Median(times[i]));
    // In the shape of the other benchmarks' aim lines (bench/support/AimReport.h).
    const double ratio = Median(times[0]) / Median(times[1]);
    std::printf(
        "aim compiling a file that includes connector/VelmoraConnector.h: %.2f s; one that includes only "
        "nlohmann/json.hpp: %.2f s; ratio %.2f (at most 0.6): %s\n",
        Median(times[0]), Median(times[1]), ratio, ratio <= 0.6 ? "holds" : "MISSED");
    return 0;
}
