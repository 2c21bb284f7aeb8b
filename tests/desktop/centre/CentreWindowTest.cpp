#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/PngImage.h"
#include "tests/desktop/support/TextDumpReader.h"

namespace {

using DesktopTest::PngImage;
using DesktopTest::Rgb;

// What a person sees of the centre: centre-demo's window under Xvfb with a panel opened at
// start, its screenshot checked for the panel's bands and its texts read from the dump.
class CentreWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    CentreWindowTest() : CentreDemoWindowTest("centre-window-") {}
    // By default no help desk is given: the help centre's downloads fail at once on an unused port.
    PngImage Shot(const std::string& panel, const std::string& helpDesk = "https://127.0.0.1:9", int frames = 90) {
        const std::string png = (dir_ / (panel + ".png")).string();
        const std::string cmd = std::string("timeout 50 ") + CENTRE_DEMO_BINARY + " window --open " + panel +
                                " --help-desk " + helpDesk + " --frames " + std::to_string(frames) + " --screenshot " +
                                png + " --dump-texts " + Dump(panel).string() + " > " +
                                (dir_ / (panel + ".log")).string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        PngImage img;
        EXPECT_TRUE(img.Load(png)) << cmd;
        return img;
    }
    std::filesystem::path Dump(const std::string& panel) const { return dir_ / (panel + ".jsonl"); }
};

// A help desk that takes each connection and drops it after a while, as a slow network would
// fail it.
class SlowFailingHelpDesk {
public:
    explicit SlowFailingHelpDesk(std::chrono::milliseconds delay) : delay_(delay) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SlowFailingHelpDesk() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    std::string Base() const { return "https://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    int connections() const { return connections_.load(); }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            ++connections_;
            const auto end = std::chrono::steady_clock::now() + delay_;
            while (!stop_ && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            close(connection);
        }
    }

    std::chrono::milliseconds delay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

bool Near(Rgb c, int r, int g, int b) {
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
}
bool White(Rgb c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

TEST_F(CentreWindowTest, EachPanelDrawsItsBands) {
    // Help centre: the dark navigation bar on top; the failed categories leave their reason and
    // the dark teal button that asks again under it; the footer's grey title band and white
    // contact button further down. No band lies over the page.
    PngImage help = Shot("help");
    ASSERT_GT(help.width(), 0);
    EXPECT_TRUE(Near(help.at(200, 10), 41, 41, 46));
    EXPECT_GT(help.Count(0, 150, help.width(), 200, PngImage::DarkTeal), help.width() * 40);
    EXPECT_TRUE(Near(help.at(400, 240), 64, 64, 69));
    EXPECT_GT(help.Count(0, 600, help.width(), 665, White), help.width() * 40);
    EXPECT_LT(help.Count(0, 0, help.width(), help.height(), PngImage::Reddish), help.width());

    // Terms: the grey title band and two white buttons on the light page.
    PngImage terms = Shot("terms");
    ASSERT_GT(terms.width(), 0);
    EXPECT_TRUE(Near(terms.at(400, 30), 64, 64, 69));
    EXPECT_TRUE(White(terms.at(400, 242)));
    EXPECT_TRUE(White(terms.at(400, 324)));
    EXPECT_TRUE(Near(terms.at(400, 600), 237, 237, 240));
    // Its texts: the title in white on the grey band, the buttons' dark labels on white; the
    // host page's buttons lie under the panel and are not seen.
    DesktopTest::TextDumpReader texts(Dump("terms"));
    const DesktopTest::DumpedText* title = texts.Find("Important Notice");
    const DesktopTest::DumpedText* ok = texts.Find("OK");
    ASSERT_TRUE(title && ok) << texts.Summary();
    EXPECT_EQ(title->color, "#ffffffff");
    EXPECT_EQ(title->background, "#404045ff");
    EXPECT_EQ(ok->background, "#ffffffff");
    EXPECT_TRUE(ok->rect.Holds(ok->shown));
    EXPECT_GT(ok->rect.y, title->rect.yMax());
    EXPECT_EQ(texts.Find("Help centre"), nullptr) << texts.Summary();

    // The export view lies over the data-management page: its e-mail field with the
    // placeholder's grey text.
    PngImage request = Shot("request-data");
    ASSERT_GT(request.width(), 0);
    EXPECT_GT(request.Count(40, 225, 300, 260, [](Rgb c) { return c.r < 200 && c.r > 90; }), 10);
}

// A counted run waits for the help centre's downloads: a help desk that takes 0.7 s to fail its
// connection still has its failure (the button that asks again) drawn by frame 10, which a run
// that did not wait reaches long before the failure.
TEST_F(CentreWindowTest, ACountedRunWaitsForDownloadsInFlight) {
    SlowFailingHelpDesk desk(std::chrono::milliseconds(700));
    ASSERT_GT(desk.port(), 0);
    PngImage help = Shot("help", desk.Base(), 10);
    ASSERT_GT(help.width(), 0);
    EXPECT_GE(desk.connections(), 1);
    EXPECT_GT(help.Count(0, 150, help.width(), 200, PngImage::DarkTeal), help.width() * 40);
}

}  // namespace
