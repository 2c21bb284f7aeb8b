#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/desktop/support/PngImage.h"
#include "tests/desktop/support/TextDumpReader.h"
#include "tests/desktop/support/XvfbDisplay.h"

#ifndef RINGTOWER_BINARY
#define RINGTOWER_BINARY "ringtower"
#endif

namespace {

using DesktopTest::PngImage;
using DesktopTest::Rgb;

std::string Capture(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p.get())) out.append(buf.data(), n);
    return out;
}

// The binary under test; RINGTOWER_BINARY in the environment points elsewhere.
std::string Binary() {
    const char* env = std::getenv("RINGTOWER_BINARY");
    return env && *env ? env : RINGTOWER_BINARY;
}

// What a person sees of the game: the ringtower binary run in a window under Xvfb, its
// screenshot checked for what must be on screen.
class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "ringtower is not built at " << Binary();
        std::string help = Capture(Binary() + " --help 2>&1");
        for (const char* option : {"--screenshot", "--autoplay", "--miss-rate"})
            if (help.find(option) == std::string::npos)
                GTEST_SKIP() << "ringtower has no " << option
                             << " option yet (the window and the autoplay bot are wired in "
                             << "apps/ringtower/main.cpp)";
        if (!display_.ok()) GTEST_SKIP() << display_.reason();
        dir_ =
            std::filesystem::temp_directory_path() / ("desktop-game-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // Runs the game for `frames` frames (1/60 s each) and loads its screenshot.
    PngImage Shot(const std::string& name, int frames, const std::string& extra = "") {
        std::string png = (dir_ / name).string();
        std::string cmd = "ALSOFT_DRIVERS=null timeout 50 " + Binary() + " --data-dir " + (dir_ / "data").string() +
                          " --seed 3 --frames " + std::to_string(frames) + " --screenshot " + png + " " + extra +
                          " > " + (dir_ / (name + ".log")).string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        PngImage img;
        EXPECT_TRUE(img.Load(png)) << "no screenshot from: " << cmd;
        return img;
    }

    DesktopTest::XvfbDisplay display_;
    std::filesystem::path dir_;
};

bool Bright(Rgb c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool Saturated(Rgb c) {
    int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 150 && hi - lo > 100;
}

TEST_F(GameScreenshotTest, TheFrontEndShowsTheLevelButtonAfterARestart) {
    Shot("first.png", 30);  // a fresh install: the game stores its first record
    PngImage img = Shot("front.png", 60, "--dump-texts " + (dir_ / "front.jsonl").string());
    ASSERT_EQ(img.width(), 540);
    ASSERT_EQ(img.height(), 960);
    // A busy screen, not a blank or loading one: many colours, strong ones in the middle band
    // (the level button) and light text on it.
    EXPECT_GT(img.DistinctColours(), 60);
    EXPECT_GT(img.Count(60, 250, 480, 550, Saturated), 20000);
    EXPECT_GT(img.Count(60, 250, 480, 550, Bright), 500);
    // The navigation bar along the bottom differs from the sky at the top.
    EXPECT_GT(img.Count(0, 880, 540, 960, [](Rgb c) { return c.r + c.g + c.b < 250; }), 10000);
    // The level button's label names the first level.
    DesktopTest::TextDumpReader texts(dir_ / "front.jsonl");
    const DesktopTest::DumpedText* level = texts.Find("关卡 1");
    ASSERT_NE(level, nullptr) << texts.Summary();
    EXPECT_GT(level->shown.y, 250);
    EXPECT_LT(level->shown.yMax(), 550);
}

TEST_F(GameScreenshotTest, ARingInPlayShowsPaintedAndUnpaintedSectionsAndTurns) {
    // A new player's first level starts by itself; the bot paints a few sections.
    PngImage a = Shot("play-a.png", 460, "--autoplay --levels 1");
    PngImage b = Shot("play-b.png", 472, "--autoplay --levels 1");
    // The tower stands in the middle of the screen: light grey unpainted sections and sections
    // in the ring's paint, two clearly different colours.
    auto grey = [](Rgb c) { return c.r > 170 && std::abs(c.r - c.g) < 18 && std::abs(c.g - c.b) < 18; };
    EXPECT_GT(a.Count(60, 380, 480, 700, grey), 3000);
    EXPECT_GT(a.Count(60, 380, 480, 700, Saturated), 1500);
    // Twelve frames later the ring has turned.
    EXPECT_GT(a.Differences(b, 60, 380, 480, 700), 2000);
}

// The sound and video libraries' complaints (ALSA and OpenAL Soft finding no sound card, SDL's
// back ends) go to the data folder's desktop.log; the terminal keeps the game's own lines.
TEST_F(GameScreenshotTest, TheTerminalKeepsOnlyTheGamesOwnLines) {
    const std::string out = (dir_ / "terminal.txt").string();
    const std::string cmd = "env -u ALSOFT_DRIVERS -u XDG_RUNTIME_DIR timeout 50 " + Binary() + " --data-dir " +
                            (dir_ / "data").string() + " --frames 20 --screenshot " + (dir_ / "t.png").string() +
                            " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        const bool own = line.rfind("ringtower: ", 0) == 0 || line.rfind("[", 0) == 0 ||
                         line.rfind("screenshot written to ", 0) == 0;
        EXPECT_TRUE(own) << "not the game's own: " << line;
    }
}

TEST_F(GameScreenshotTest, ALostLevelShowsTheContinueOfferWithItsCountdown) {
    PngImage img = Shot("lost.png", 640, "--autoplay --miss-rate 1 --video-result none");
    // A large light panel in the middle, and the countdown circle's strong colour on it.
    EXPECT_GT(img.Count(60, 200, 480, 760, Bright), 100000);
    EXPECT_GT(img.Count(150, 300, 390, 520, Saturated), 8000);
}

// A store that can be read but not written (left read-only by a run with sudo): the window says
// so in a band across the top, once, and the band goes after a few seconds. A writable store
// shows none. Run as an unprivileged user when the tests run as root, whom file modes do not bind.
TEST_F(GameScreenshotTest, AStoreThatCannotBeWrittenShowsANoticeOnce) {
    auto band = [](Rgb c) { return c.r > 110 && c.g < 60 && c.b < 60; };
    const PngImage writable = Shot("writable.png", 30);
    EXPECT_LT(writable.Count(0, 0, 540, 60, band), 100);

    namespace fs = std::filesystem;
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "data", fs::perms::all);
    fs::permissions(dir_ / "data" / "preferences.sqlite",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    for (int frames : {30, 600}) {
        const std::string png = (dir_ / ("notice-" + std::to_string(frames) + ".png")).string();
        const std::string cmd = "ALSOFT_DRIVERS=null timeout 50 " + as + Binary() + " --data-dir " +
                                (dir_ / "data").string() + " --no-audio --frames " + std::to_string(frames) +
                                " --screenshot " + png + " > " + png + ".log 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        PngImage img;
        ASSERT_TRUE(img.Load(png)) << cmd;
        if (frames == 30)
            EXPECT_GT(img.Count(0, 0, 540, 60, band), 540 * 50) << "no notice after 30 frames";
        else
            EXPECT_LT(img.Count(0, 0, 540, 60, band), 100) << "the notice stays after 10 seconds";
    }
}

}  // namespace
