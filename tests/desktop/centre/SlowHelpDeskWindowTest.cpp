#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/TextDumpReader.h"
#include "tests/integration/support/HelpDeskStandIn.h"

namespace {

using Clock = std::chrono::steady_clock;

// centre-demo's window against help desks that answer slowly or not at all.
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
        const std::string binary = CENTRE_DEMO_BINARY;
        const std::string base = desk.Base();
        const std::string ca = desk.CaFile().string();
        const auto log = dir_ / "window.log";
        const pid_t demo = fork();
        ASSERT_GE(demo, 0);
        if (demo == 0) {
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
        if (done == 0) {
            kill(demo, SIGKILL);
            waitpid(demo, &status, 0);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
        EXPECT_LT(seconds, 5.0) << "centre-demo took that long to stop";
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
}

// Two categories at once; a category's sections after a second, and then a failure.
void SlowFailingSections(const httplib::Request& req, httplib::Response& res, IntegrationTests::HelpDeskStandIn&) {
    if (req.path.find("/sections.json") == std::string::npos) {
        res.set_content(R"({"categories":[{"id":1,"name":"Alpha","description":""},)"
                        R"({"id":2,"name":"Beta","description":""}]})",
                        "application/json");
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    res.status = 500;
}

// A category whose sections fail after the player went back: the main view stays as it is, its
// categories shown and no failure over them. Escape goes in with the click's release, so the
// player is back before the sections are; each counted frame then waits for them to fail. Left
// open, the same failure takes the player back with the reason shown: what the first run must not show.
TEST_F(SlowHelpDeskWindowTest, SectionsThatFailAfterThePlayerWentBackChangeNothing) {
    const std::string unavailable = "The Help Center is not available right now. Please try again later.";
    const struct {
        const char* name;
        const char* script;
        bool late;
    } cases[] = {{"back", "3 click 270 180\n4 key Escape\n", true}, {"stay", "3 click 270 180\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IntegrationTests::HelpDeskStandIn desk(SlowFailingSections);
        const auto script = dir_ / (std::string(c.name) + ".txt");
        std::ofstream(script) << c.script;
        const auto dump = dir_ / (std::string(c.name) + ".jsonl");
        const auto log = dir_ / (std::string(c.name) + ".log");
        const std::string cmd = std::string("timeout 120 ") + CENTRE_DEMO_BINARY + " window --open help --help-desk " +
                                desk.Base() + " --ca-file " + desk.CaFile().string() + " --frames 60 --input-script " +
                                script.string() + " --dump-texts " + dump.string() + " > " + log.string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ostringstream output;
        output << std::ifstream(log).rdbuf();
        EXPECT_EQ(desk.Requests(), 2) << "the categories, then the sections: " << output.str();
        const DesktopTest::TextDumpReader texts(dump);
        ASSERT_TRUE(texts.ok());
        const bool dropped = output.str().find("a request of a view no longer shown failed") != std::string::npos;
        EXPECT_EQ(dropped, c.late) << output.str();
        EXPECT_EQ(texts.Find(unavailable) == nullptr, c.late) << texts.Summary();
        // Back on the main view either way: its title and both categories.
        EXPECT_NE(texts.Find("Alpha"), nullptr) << texts.Summary();
        EXPECT_NE(texts.Find("Beta"), nullptr) << texts.Summary();
        EXPECT_NE(texts.Find("Help Center"), nullptr) << texts.Summary();
    }
}

}  // namespace
