/*
 * Runs centre-demo as a child process, signals it while a request is held open, and checks how
 * soon and with what status it exits. The desk's handler blocks, so its request count tells the
 * test that a download is in flight. The signal therefore goes out after the wait for that first
 * request.
 */
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/integration/support/HelpDeskStandIn.h"

namespace {

using Clock = std::chrono::steady_clock;

// centre-demo's window against a help desk that takes every connection and never answers.
class SlowHelpDeskWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    SlowHelpDeskWindowTest() : CentreDemoWindowTest("centre-slow-desk-") {}
};

TEST_F(SlowHelpDeskWindowTest, ASignalEndsTheDownloadInFlightAndTheWindowAtOnce) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        IntegrationTests::HelpDeskStandIn desk(
            [](const httplib::Request&, httplib::Response&, IntegrationTests::HelpDeskStandIn& self) {
                self.HoldUntilStopped();
            });
        // Built before fork, so the child has little left to do but redirect its output and exec.
        const std::string binary = CENTRE_DEMO_BINARY;
        const std::string base = desk.Base();
        const std::string ca = desk.CaFile().string();
        const auto log = dir_ / "window.log";
        const pid_t demo = fork();
        ASSERT_GE(demo, 0);
        if (demo == 0) {
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // _exit skips the exit handlers and buffered output the child inherited from the test
            // process.
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(127);
            execl(binary.c_str(), binary.c_str(), "window", "--open", "help", "--help-desk", base.c_str(), "--ca-file",
                  ca.c_str(), nullptr);
            _exit(127);
        }
        const auto asked = Clock::now() + std::chrono::seconds(30);
        while (desk.Requests() == 0 && Clock::now() < asked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(desk.Requests(), 1) << "the categories were never asked for";

        kill(demo, signal);
        const auto signalled = Clock::now();
        int status = 0;
        pid_t done = 0;
        // The download would hold the exit for its whole time-out (10 s a list) and more.
        while ((done = waitpid(demo, &status, WNOHANG)) == 0 && Clock::now() < signalled + std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Still running after 60 seconds: kill it and reap it, so no process outlives the test.
        // WIFEXITED is then false.
        if (done == 0) {
            kill(demo, SIGKILL);
            waitpid(demo, &status, 0);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
        EXPECT_LT(seconds, 5.0) << "centre-demo took that long to stop";
        EXPECT_TRUE(WIFEXITED(status));
        // The program must exit by itself, with 143 for SIGTERM and 130 for SIGINT.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
}

}  // namespace
