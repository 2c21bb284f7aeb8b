// centre-demo's help verbs against help desks that answer as no honest one does: huge or
// hugely compressed lists, pages that come slowly. Each run is a real process.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/crypto/Gzip.h"
#include "tests/integration/support/HelpDeskStandIn.h"
#include "tests/integration/support/TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;
using IntegrationTests::HelpDeskStandIn;

#if defined(__SANITIZE_ADDRESS__)
// Sanitizers keep shadow memory and other bookkeeping that swell a process's resident size, so the
// peak is not held to the bound when this is true. GCC announces the address sanitizer by a macro;
// Clang answers through __has_feature.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// In kilobytes, the unit Linux uses for ru_maxrss: 300 * 1024 = 307200 KB, or 300 MB.
constexpr long kMemoryBoundKb = 300 * 1024;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Finished {
    // Stays -1 when the fork fails, a value no real exit gives, so a comparison with an expected
    // code cannot pass by accident.
    int exitCode = -1;  // 128 + signal when killed
    std::string out;
    std::string err;
    long maxRssKb = 0;  // the child's own peak, from wait4
    double seconds = 0;
};

// Runs centre-demo with `arguments`, killed after two minutes.
Finished RunDemo(const std::vector<std::string>& arguments, const std::filesystem::path& dir) {
    const auto outFile = dir / "out.txt";
    const auto errFile = dir / "err.txt";
    std::vector<std::string> argv{std::string(BIN_DIR) + "/centre-demo"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers are taken only once argv is full, because a later insertion could move the
    // strings. execv also needs the list to end in a null pointer.
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const auto start = Clock::now();
    // All strings and arrays are built before the fork. The child then only opens files, redirects
    // and execs, which stays sound even if another thread, such as a server's, held the
    // allocator's lock at that moment.
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit ends the child without running the test process's exit handlers or flushing its
        // copied buffers. A failed redirection and a failed exec both show up as 127.
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    Finished result;
    if (pid < 0) return result;
    int status = 0;
    rusage usage{};
    const auto end = Clock::now() + std::chrono::minutes(2);
    pid_t done = 0;
    // With WNOHANG wait4 returns 0 while the child still runs, so the loop polls every 10 ms and
    // the measured time can be that much too long.
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        kill(pid, SIGKILL);
        // This wait blocks: it reaps the killed child and fills in status and usage, which the
        // lines below read on either path. The exit code is then 128 + 9 = 137.
        wait4(pid, &status, 0, &usage);
        ADD_FAILURE() << "centre-demo did not end within two minutes";
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.maxRssKb = usage.ru_maxrss;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

std::vector<std::string> HelpArticles(const HelpDeskStandIn& desk, const std::string& timeout = "30") {
    return {"help",      "articles", "1", "--help-desk", desk.Base(), "--ca-file", desk.CaFile().string(),
            "--timeout", timeout};
}

// {"articles":[{},{},...]} of about `bytes` bytes.
std::string EmptyRecords(std::size_t bytes) {
    std::string text = R"({"articles":[)";
    // The loop passes `bytes` by at most two characters and the ending adds four, so 16 spare
    // bytes avoid a second allocation.
    text.reserve(bytes + 16);
    while (text.size() < bytes) text += "{},";
    text += "{}]}";
    return text;
}

TEST(HostileHelpDesk, NoAnswerOfAnyShapeTakesTheProcessPastItsMemoryBound) {
    std::string zipped;
    {
        // The inner block frees the 32.5 MB of plain text before any demo is forked; only the
        // small compressed copy lives on.
        const std::string bomb = EmptyRecords(32'500'000);
        const Crypto::Bytes bytes =
            Crypto::Gzip::Compress({reinterpret_cast<const std::uint8_t*>(bomb.data()), bomb.size()});
        zipped.assign(bytes.begin(), bytes.end());
    }
    // Bodies are made when asked for, so the test process is small when it forks the demo: the
    // child's peak then is the demo's own.
    const struct Case {
        const char* what;
        std::function<std::string()> body;
        bool gzip;
        bool chained;  // every page names one more
        int exitCode;
        // Looked for only when exitCode is not 0.
        const char* shown;  // on standard error
        // Compared only when exitCode is 0. A page of about 1.3 million empty records is expected
        // to come out as 2000.
        std::size_t records;
    } cases[] = {
        {"32 MB of empty records in 31 KB of gzip", [&] { return zipped; }, true, false, 1,
         "unzips to more than 100 times its size", 0},
        {"a page of a million empty records", [] { return EmptyRecords(3'900'000); }, false, false, 0, "", 2000},
        {"a page over the page limit", [] { return EmptyRecords(12'000'000); }, false, false, 1,
         "larger than 4194304 bytes", 0},
        {"nesting that never ends", [] { return R"({"articles":[{"x":)" + std::string(3'000'000, '['); }, false, false,
         1, "not JSON", 0},
        // Up to the list's 32 MB: 9 pages, one article each.
        {"pages of one 4 MB article each",
         [] { return R"({"articles":[{"id":1,"body":"<p>)" + std::string(4'000'000, 'x') + R"(</p>"}])"; }, false, true,
         0, "", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpDeskStandIn desk([&c](const httplib::Request& req, httplib::Response& res, HelpDeskStandIn& self) {
            // A type the stand-in's library does not compress on its own.
            if (c.gzip) res.set_header("Content-Encoding", "gzip");
            // req.path holds no query, so each address carries a single page parameter however
            // long the chain grows.
            const std::string next = self.Base() + req.path + "?page=" + std::to_string(self.Requests() + 1);
            // A chained body must leave its outer object open, ending in "]": the next_page member
            // and the closing brace are added here.
            res.set_content(c.chained ? c.body() + R"(,"next_page":")" + next + "\"}" : c.body(),
                            "application/octet-stream");
        });
        IntegrationTests::TempDirectory dir;
        const Finished run = RunDemo(HelpArticles(desk), dir.Path());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.exitCode != 0) {
            // The exit code alone does not tell one failure from another, so the message must also
            // give the reason this case is about.
            EXPECT_NE(run.err.find(std::string("error: ")), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        } else {
            // With exceptions off, bad JSON gives a discarded value that is not an array, so the
            // assertion below fails with the demo's error output instead of a throw.
            const auto list = nlohmann::json::parse(run.out, nullptr, false);
            ASSERT_TRUE(list.is_array()) << run.err;
            EXPECT_EQ(list.size(), c.records);
        }
        if (!kSanitized) EXPECT_LT(run.maxRssKb, kMemoryBoundKb);
    }
}

TEST(HostileHelpDesk, TheTimeOutBoundsTheWholeListNotEachPage) {
    // Every page takes 1.5 s and names one more: paged per page, 20 of them would take 30 s.
    HelpDeskStandIn desk([](const httplib::Request& req, httplib::Response& res, HelpDeskStandIn&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // The first request has no page parameter and counts as page 1; later numbers come from
        // the next_page address made below.
        const int page = req.has_param("page") ? std::stoi(req.get_param_value("page")) : 1;
        const nlohmann::json answer{
            {"articles", {{{"id", page}, {"title", "Page " + std::to_string(page)}}}},
            {"next_page", "https://127.0.0.1:" + std::to_string(req.local_port) +
                              "/api/v2/help_center/en-us/sections/1/articles.json?page=" + std::to_string(page + 1)}};
        res.set_content(answer.dump(), "application/json");
    });
    IntegrationTests::TempDirectory dir;
    const Finished run = RunDemo(HelpArticles(desk, "3"), dir.Path());
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("error: "), std::string::npos) << run.err;
    // At 1.5 s a page, a 3 s limit covers two pages and perhaps the start of a third; four leaves
    // some slack. A limit applied to each page alone would never trip, since 1.5 s is under 3 s.
    EXPECT_LE(desk.Requests(), 4);
    // Far above the 3 s limit, so that a slow machine does not fail the test.
    EXPECT_LT(run.seconds, 20.0) << "the process outlived the list's time-out by far";
}

}  // namespace
