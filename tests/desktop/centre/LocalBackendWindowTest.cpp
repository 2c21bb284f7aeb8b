/*
 * Starts centre-demo as a separate process with its output sent to a log under `dir_`, then judges
 * the run by exit status, log text and, in two tests, a screenshot. The "local backend:" log line
 * ties the tests together: its pid and folder say what must be gone once the demo has ended, and
 * its absence shows that no backend was reported. Runs with a frame limit go through
 * `std::system`; the signal test forks the demo itself, waits for the login and then signals it.
 * The cleanup check makes sense only after the demo has been waited for.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/PngImage.h"
#include "tests/support/ProcessProbe.h"

namespace {

using Clock = std::chrono::steady_clock;
using DesktopTest::PngImage;
using DesktopTest::Rgb;

// Gives an empty string when the file cannot be opened, so a caller may poll a log that the child
// has not created yet.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using TestSupport::GoneWithin;
using TestSupport::ProcessGone;

// What the demo says of its local backend on standard error.
struct BackendLine {
    pid_t pid = -1;
    std::filesystem::path folder;
};

std::optional<BackendLine> FindBackendLine(const std::string& log) {
    static const std::regex line(R"(local backend: https://127\.0\.0\.1:\d+/ \(dev-server pid (\d+), folder ([^,]+),)");
    std::smatch match;
    if (!std::regex_search(log, match, line)) return std::nullopt;
    return BackendLine{static_cast<pid_t>(std::stol(match[1])), match[2].str()};
}

// centre-demo's window with neither a help desk nor a connector config: it brings its own
// backend and must take it away again however it ends.
class LocalBackendWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    LocalBackendWindowTest() : CentreDemoWindowTest("centre-local-window-") {}
    // The process gets up to five seconds to vanish, but the folder is looked at just once after
    // that wait.
    void ExpectCleanedUp(const BackendLine& backend) {
        EXPECT_TRUE(GoneWithin(backend.pid, std::chrono::seconds(5))) << "dev-server " << backend.pid << " lives on";
        EXPECT_FALSE(std::filesystem::exists(backend.folder)) << backend.folder;
    }
};

TEST_F(LocalBackendWindowTest, DrawsTheCategoriesOfItsOwnBackendAndLogsInThroughIt) {
    const auto png = dir_ / "help.png";
    const auto log = dir_ / "help.log";
    // `timeout` turns a hanging window into a non-zero exit status, so the check below fails
    // instead of blocking the test run.
    const std::string cmd = std::string("timeout 60 ") + CENTRE_DEMO_BINARY + " window --open help --frames 240" +
                            " --data-dir " + (dir_ / "data").string() + " --screenshot " + png.string() + " > " +
                            log.string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
    const std::string output = ReadFile(log);
    const auto backend = FindBackendLine(output);
    ASSERT_TRUE(backend) << output;
    ExpectCleanedUp(*backend);
    // The connector registered with the backend from within the frame loop.
    EXPECT_NE(output.find("connector: logged in as user "), std::string::npos) << output;

    PngImage img;
    ASSERT_TRUE(img.Load(png.string())) << output;
    // The category rows under the title, not the red band of a failed download.
    EXPECT_LT(img.Count(0, 50, img.width(), 70, PngImage::Reddish), img.width() / 10);
    // The band is 200 rows high, so this asks for about three quarters of it in dark teal.
    EXPECT_GT(img.Count(0, 150, img.width(), 350, PngImage::DarkTeal), img.width() * 150);
}

// Finnish has no help content on the local desk: the panel shows the English categories (the
// dark teal rows) under a light line, the note in Finnish, instead of a failure.
TEST_F(LocalBackendWindowTest, ALanguageWithoutHelpContentShowsTheEnglishCategoriesUnderANote) {
    const auto png = dir_ / "finnish.png";
    const auto log = dir_ / "finnish.log";
    const std::string cmd = std::string("timeout 60 ") + CENTRE_DEMO_BINARY +
                            " window --open help --language fi --frames 120 --data-dir " + (dir_ / "data").string() +
                            " --screenshot " + png.string() + " > " + log.string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
    PngImage img;
    ASSERT_TRUE(img.Load(png.string())) << ReadFile(log);
    EXPECT_LT(img.Count(0, 0, img.width(), img.height(), PngImage::Reddish), img.width());
    EXPECT_LT(img.Count(0, 150, img.width(), 180, PngImage::DarkTeal), img.width());  // the note's line
    // The same 200-row band as in the test above, but 40 rows lower, because the note takes the
    // space over the categories.
    EXPECT_GT(img.Count(0, 190, img.width(), 390, PngImage::DarkTeal), img.width() * 150);
}

TEST_F(LocalBackendWindowTest, AWrongConfigOrFolderStopsBeforeAnyBackendStarts) {
    const auto badConfig = dir_ / "bad.json";
    std::ofstream(badConfig) << "{}";
    // A regular file stands where a parent folder is needed, so creating "data" below it fails
    // whatever the user's permissions are.
    const auto blocker = dir_ / "file";
    std::ofstream(blocker) << "x";
    struct Case {
        std::string arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"--config " + badConfig.string(), "\"apiUrl\" is missing"},
        {"--data-dir " + (blocker / "data").string(), "cannot create the data folder"},
        {"--store-dir " + (dir_ / "store").string(), "--store-dir requires --config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The cases share one log name; the shell's `>` empties it at each start, so a case reads
        // only its own output.
        const auto log = dir_ / "error.log";
        const std::string cmd = std::string("timeout 30 ") + CENTRE_DEMO_BINARY + " window --frames 1 " + c.arguments +
                                " > " + log.string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string output = ReadFile(log);
        // The exit code means something only after a normal exit, hence `WIFEXITED` first.
        // `timeout` passes on the demo's own status, and its 124 for an overrun would fail here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        EXPECT_EQ(output.find("local backend:"), std::string::npos) << output;
    }
}

TEST_F(LocalBackendWindowTest, AGivenHelpDeskOrConfigStartsNoLocalBackend) {
    // Test-only secrets for a server that is not there (port 9).
    const auto config = dir_ / "client.json";
    std::ofstream(config) << R"({"apiUrl": "https://127.0.0.1:9/", "applicationId": 7,
        "sharedKeyHex": "00112233445566778899AABBCCDDEEFF", "fileStoreSaltHex": "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF",
        "encodePrefix": "wtprefix", "signingSalt": "wt0sig", "sessionFallback": "nosess"})";
    const std::string helpDesk = "--help-desk https://127.0.0.1:9";
    const std::string data = " --data-dir " + (dir_ / "data").string();
    // A help desk alone, a config alone and both together: either one must be enough to keep the
    // local backend from starting.
    for (const std::string& arguments :
         {helpDesk, "--config " + config.string() + data, helpDesk + " --config " + config.string() + data}) {
        SCOPED_TRACE(arguments);
        const auto log = dir_ / "given.log";
        const std::string cmd = std::string("timeout 30 ") + CENTRE_DEMO_BINARY + " window --open help --frames 20 " +
                                arguments + " > " + log.string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
        EXPECT_EQ(ReadFile(log).find("local backend:"), std::string::npos) << ReadFile(log);
    }
}

// Runs the window without a frame limit until its backend has answered the login, then sends
// `signal`; returns the demo's wait status, the backend it reported in `backend`.
int RunUntilSignalled(const std::filesystem::path& dir, int signal, std::optional<BackendLine>& backend) {
    // The signal number keeps the runs' logs apart. Polling may begin before the child has emptied
    // its log, and a shared name could then show the previous run's backend and login.
    const auto log = dir / ("window-" + std::to_string(signal) + ".log");
    // Both strings are built before the fork, so the child allocates nothing between `fork` and
    // `execl`.
    const std::string binary = CENTRE_DEMO_BINARY;
    const std::string dataDir = (dir / "data").string();
    const pid_t demo = fork();
    // The caller's `WIFEXITED` check fails on -1, so a failed fork cannot pass for a clean end.
    if (demo < 0) return -1;
    if (demo == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // `_exit` skips the exit handlers and stdio buffers inherited from the test process. 127
        // differs from the 128 + signal the test expects, so a failed start is noticed.
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(127);
        // No shell or `timeout` stands in between, so `demo` is the pid of the window itself and
        // the signal reaches it directly. The time limits are therefore kept by the loops below.
        execl(binary.c_str(), binary.c_str(), "window", "--open", "help", "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        const std::string output = ReadFile(log);
        backend = FindBackendLine(output);
        if (backend && output.find("connector: logged in") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A failed expectation does not leave the function, so the child is still signalled and reaped
    // below.
    EXPECT_TRUE(backend) << ReadFile(log);
    if (backend) {
        // The server must be alive before the signal, or finding it gone afterwards would prove
        // nothing.
        EXPECT_FALSE(ProcessGone(backend->pid));
    }

    kill(demo, signal);
    int status = 0;
    pid_t done = 0;
    const auto waitUntil = Clock::now() + std::chrono::seconds(15);
    // With `WNOHANG`, `waitpid` returns 0 while the child still runs; its pid or an error ends the
    // loop.
    while ((done = waitpid(demo, &status, WNOHANG)) == 0 && Clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(demo, SIGKILL);
        // Reaps the killed child so no zombie stays behind; the status now tells of a death by
        // signal, which fails the caller's checks too.
        waitpid(demo, &status, 0);
        ADD_FAILURE() << "centre-demo did not stop on signal " << signal;
    }
    return status;
}

TEST_F(LocalBackendWindowTest, SigtermOrSigintStopsTheWindowAndItsServer) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::optional<BackendLine> backend;
        const int status = RunUntilSignalled(dir_, signal, backend);
        // It ended by its own hand, having cleaned up, and says so by its status.
        EXPECT_TRUE(WIFEXITED(status));
        // SIGTERM is 15 and SIGINT is 2, so the expected codes are 143 and 130.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        if (backend) ExpectCleanedUp(*backend);
    }
}

}  // namespace
