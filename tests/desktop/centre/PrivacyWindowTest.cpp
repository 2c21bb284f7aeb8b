#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/PngImage.h"
#include "tests/integration/support/TestBackend.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using DesktopTest::PngImage;
using DesktopTest::Rgb;

// The privacy requests a person files in centre-demo's window reach the backend: the window runs
// in real time against a dev-server, played by an input script, while the test asks the server
// (through the headless verb, as the same user) until it holds both requests.
class PrivacyWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    PrivacyWindowTest() : CentreDemoWindowTest("centre-privacy-window-") {}
    void SetUp() override {
        CentreDemoWindowTest::SetUp();
        if (IsSkipped()) return;
        backend_.Start();
        config_ = backend_.WriteClientConfig();
    }

    std::vector<std::string> ConnectorArgs() const {
        const auto& dir = backend_.Dir();
        return {"--config",   config_.string(),       "--store-dir", (dir / "store").string(),
                "--data-dir", (dir / "data").string()};
    }

    // The server's view of this user's requests, as `privacy status` prints it.
    nlohmann::json Status() const {
        std::string cmd = std::string(CENTRE_DEMO_BINARY) + " privacy status";
        for (const std::string& arg : ConnectorArgs()) cmd += " '" + arg + "'";
        cmd += " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(cmd.c_str(), "r")) {
            char buffer[4096];
            while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
            pclose(pipe);
        }
        return nlohmann::json::parse(out, nullptr, false);
    }

    pid_t StartWindow(const std::filesystem::path& script, const std::filesystem::path& log) {
        std::vector<std::string> args = {CENTRE_DEMO_BINARY, "window",         "--open",
                                         "request-data",     "--input-script", script.string()};
        for (const std::string& arg : ConnectorArgs()) args.push_back(arg);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    IntegrationTests::TestBackend backend_;
    std::filesystem::path config_;
};

TEST_F(PrivacyWindowTest, AnExportAndARemovalFiledInTheWindowReachTheServer) {
    // The user exists before the window opens, so the window and the test speak as the same one.
    ASSERT_TRUE(Status().value("success", false));

    // Export: into the e-mail field, type, OK; close the view; then delete the data and confirm.
    const auto script = backend_.Dir() / "privacy.script";
    std::ofstream(script) << "5 click 150 241\n"
                             "8 text player@example.test\n"
                             "10 click 270 376\n"
                             "20 click 270 376\n"
                             "30 click 270 297\n"
                             "40 click 270 347\n"
                             "50 click 270 269\n";
    const auto log = backend_.Dir() / "window.log";
    const pid_t window = StartWindow(script, log);
    ASSERT_GT(window, 0);

    nlohmann::json status;
    for (const auto deadline = Clock::now() + std::chrono::seconds(40); Clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        status = Status();
        if (status.is_object() && status["dataDump"].is_object() && status["dataRemoval"].is_object()) break;
    }
    kill(window, SIGTERM);
    int wait = 0;
    ASSERT_EQ(waitpid(window, &wait, 0), window);
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 128 + SIGTERM) << wait;

    ASSERT_TRUE(status.is_object()) << status;
    ASSERT_TRUE(status["dataDump"].is_object()) << status;
    EXPECT_EQ(status["dataDump"]["state"], "PENDING");
    EXPECT_EQ(status["dataDump"]["email"], "player@example.test");
    ASSERT_TRUE(status["dataRemoval"].is_object()) << status;
    EXPECT_EQ(status["dataRemoval"]["state"], "PENDING");
}

// The server refuses the export (500): the window never claims it is pending; the status line
// turns red with the failure and OK stays for another try. A counted run with a screenshot, long
// enough for the login and the request on a loaded machine.
TEST_F(PrivacyWindowTest, AnExportTheServerRefusesIsShownAsFailedWithOkBack) {
    backend_.Stop();
    backend_.Start({"--status-for", "privacy/requestDataDump=500"});
    config_ = backend_.WriteClientConfig();
    const auto script = backend_.Dir() / "refused.script";
    std::ofstream(script) << "5 click 150 241\n"
                             "8 text player@example.test\n"
                             "10 click 270 376\n";
    const auto png = backend_.Dir() / "refused.png";
    const auto log = backend_.Dir() / "refused.log";
    std::string cmd = std::string("timeout 120 ") + CENTRE_DEMO_BINARY +
                      " window --open request-data --frames 900 --input-script " + script.string() + " --screenshot " +
                      png.string();
    for (const std::string& arg : ConnectorArgs()) cmd += " '" + arg + "'";
    cmd += " > " + log.string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    PngImage img;
    ASSERT_TRUE(img.Load(png.string()));
    // The status line in red, and the white OK box under it.
    EXPECT_GT(img.Count(24, 288, 516, 330, PngImage::Reddish), 50);
    EXPECT_GT(img.Count(30, 350, 510, 400, [](Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }), 10000);
    // Nothing was filed.
    const nlohmann::json status = Status();
    ASSERT_TRUE(status.is_object()) << status;
    EXPECT_TRUE(!status.contains("dataDump") || status["dataDump"].is_null()) << status;
}

}  // namespace
