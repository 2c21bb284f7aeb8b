// Each screen of the game, as the window shows it at the game's size and at twice that size:
// the texts it must show are there and nothing else, no two of them cover each other, each stays
// inside its element, and the pictures that carry no text (hearts, gem, notes, the countdown's
// circle) sit where the screen needs them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/desktop/support/PngImage.h"
#include "tests/desktop/support/TextDumpReader.h"
#include "tests/desktop/support/XvfbDisplay.h"

#ifndef RINGTOWER_BINARY
#define RINGTOWER_BINARY "ringtower"
#endif

namespace {
namespace hud {

using DesktopTest::DumpBox;
using DesktopTest::DumpedText;
using DesktopTest::PngImage;
using DesktopTest::Rgb;
using DesktopTest::TextDumpReader;

std::string GameBinary() {
    const char* env = std::getenv("RINGTOWER_BINARY");
    return env && *env ? env : RINGTOWER_BINARY;
}

// A screenshot read in game pixels (540 × 960), whatever the window's size.
struct Shot {
    const PngImage& img;
    double scale() const { return img.width() / 540.0; }
    int Count(double x0, double y0, double x1, double y1, const std::function<bool(Rgb)>& pred) const {
        const double s = scale();
        return img.Count(static_cast<int>(x0 * s), static_cast<int>(y0 * s), static_cast<int>(x1 * s),
                         static_cast<int>(y1 * s), pred);
    }
    double MeanLuma(double x0, double y0, double x1, double y1) const {
        const double s = scale();
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
            for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x, ++n) {
                const Rgb c = img.at(x, y);
                sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            }
        return n ? sum / n : 0;
    }
    // Pixels per game pixel squared, so counts compare across sizes.
    int Area(double gamePixels) const { return static_cast<int>(gamePixels * scale() * scale()); }
};

bool HeartRed(Rgb c) {
    return c.r > 180 && c.g < 110 && c.b < 120;
}
bool GemCyan(Rgb c) {
    return c.b > 200 && c.g > 160 && c.r < 150;
}
bool White(Rgb c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool CountdownBlue(Rgb c) {
    return c.b > 200 && c.r < 110 && c.g > 100 && c.g < 180;
}
// Anything darker than the pop-up's white card.
bool OffCard(Rgb c) {
    return c.r < 238 || c.g < 238 || c.b < 238;
}

using PixelCheck = std::function<void(const Shot&, const TextDumpReader&)>;

struct Screen {
    const char* name;
    bool readOnlyStore;  // the store left unwritable (a run with sudo)
    int frames;
    std::string script;  // input events, one a line
    std::string options;
    std::vector<std::string> texts;  // every text the screen shows, each as often as it shows
    PixelCheck pixels;
};

const char* kEnterLevel = "5 click 270 390\n";                            // 关卡 1
const char* kExtraLifeThenPlay = "10 click 270 220\n60 click 270 390\n";  // 获取额外生命!, 关卡 1
const std::vector<std::string> kNavigation = {"开始", "商店", "宝箱", "统计"};

std::string TapsUntilLost() {
    std::string s = kEnterLevel;
    for (int frame = 170; frame <= 400; frame += 4) s += std::to_string(frame) + " click 270 600\n";
    return s;
}

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sound buttons' notes stand above their labels.
void NotesAboveTheirLabels(const Shot& shot, const TextDumpReader& dump) {
    for (const char* label : {"音乐", "音效"}) {
        const DumpedText* t = dump.Find(label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_GT(shot.Count(t->rect.x, t->rect.y - 30, t->rect.xMax(), t->rect.y - 2, White), shot.Area(60))
            << label << ": no note above the label";
    }
}

// The hearts (an extra life running: two) lie in a row below the pause button, clear of it; the
// gem counter's gem stands right of its count.
void HeartsBelowPauseAndGemBesideCount(const Shot& shot, const TextDumpReader& dump) {
    EXPECT_LT(shot.Count(20, 20, 80, 80, HeartRed), shot.Area(5)) << "a heart over the pause button";
    EXPECT_GT(shot.Count(20, 91, 55, 124, HeartRed), shot.Area(150)) << "no first heart below the pause button";
    EXPECT_GT(shot.Count(55, 91, 90, 124, HeartRed), shot.Area(150)) << "no second heart";
    const DumpedText& gems = dump.texts().back();  // the counter stands above the play screen
    ASSERT_EQ(gems.text, "0");
    EXPECT_GT(shot.Count(gems.shown.xMax() + 2, gems.rect.y, 520, gems.rect.yMax(), GemCyan), shot.Area(150))
        << "no gem right of the count";
}

// The countdown's circle: on the continue offer, and gone (not even its empty disc) at game over.
void CountdownCircle(const Shot& shot, bool expected) {
    if (expected)
        EXPECT_GT(shot.Count(200, 345, 340, 485, CountdownBlue), shot.Area(3000))
            << "the continue offer shows no countdown circle";
    else
        EXPECT_LT(shot.Count(200, 345, 340, 485, OffCard), shot.Area(50))
            << "game over still shows the countdown's circle";
}

// The stats table's panel starts below its title's element: under the title's glyphs the sky
// is as light as above them.
void StatsTableBelowItsTitle(const Shot& shot, const TextDumpReader& dump) {
    const DumpedText& title = dump.texts().front();
    ASSERT_EQ(title.text, "统计");
    const double above = shot.MeanLuma(title.shown.x, title.rect.y, title.shown.xMax(), title.shown.y - 1);
    const double below = shot.MeanLuma(title.shown.x, title.shown.yMax() + 1, title.shown.xMax(), title.rect.yMax());
    EXPECT_GT(below, above - 15) << "the stats table covers the bottom of its title";
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"StartPage", false, 120, "", "",
         With({"彩环塔", "关卡 1", "获取额外生命!", "完成关卡 3", "更多游戏", "隐私设置", "音乐", "音效", "排行", "0"},
              kNavigation),
         NotesAboveTheirLabels},
        {"PlayWithAnExtraLife",
         false,
         300,
         kExtraLifeThenPlay,
         "",
         {"0", " / 3", "3", "3", "0"},
         HeartsBelowPauseAndGemBesideCount},
        {"Pause",
         false,
         320,
         std::string(kExtraLifeThenPlay) + "290 click 50 50\n",
         "",
         {"0", "暂停", "继续", "重新开始"},
         nullptr},
        {"IntroCard",
         false,
         100,
         kEnterLevel,
         "",
         {"关卡 1", "3", "楼层"},
         [](const Shot&, const TextDumpReader& dump) {
             const DumpedText* count = dump.Find("3");
             const DumpedText* caption = dump.Find("楼层");
             ASSERT_TRUE(count && caption);
             EXPECT_GE(caption->shown.y, count->shown.yMax()) << "楼层 is not under the count";
         }},
        {"ContinueOffer",
         false,
         400,
         TapsUntilLost(),
         "--video-result none",
         {"继续?", "关卡 1", "9", "继续", "重新开始", "返回"},
         [](const Shot& shot, const TextDumpReader& dump) {
             CountdownCircle(shot, true);
             // The continue costs a video: a play sign left of its label.
             const DumpedText* label = dump.Find("继续");
             ASSERT_NE(label, nullptr);
             EXPECT_GT(
                 shot.Count(label->rect.x + 5, label->rect.y + 5, label->shown.x - 5, label->rect.yMax() - 5, White),
                 shot.Area(300))
                 << "no play sign on the continue button";
         }},
        {"GameOver",
         false,
         1000,
         TapsUntilLost(),
         "--video-result none",
         {"游戏结束", "关卡 1", "重新开始", "返回"},
         [](const Shot& shot, const TextDumpReader&) { CountdownCircle(shot, false); }},
        {"Shop", false, 120, "5 click 203 910\n", "", With({"商店", "√", "免费宝石 +250", "0"}, kNavigation), nullptr},
        {"Stats", false, 120, "5 click 473 910\n", "",
         With({"统计", "尝试次数", "0", "成功", "0", "失败", "0", "击败首领", "0", "发射颜料", "0", "完成楼层", "0",
               "打开宝箱", "0", "游戏时间", "00:00:00", "0"},
              kNavigation),
         StatsTableBelowItsTitle},
        {"StoreThatCannotBeWritten", true, 30, "", "",
         With({"无法保存进度", "彩环塔", "关卡 1", "获取额外生命!", "完成关卡 3", "更多游戏", "隐私设置", "音乐",
               "音效", "排行", "0"},
              kNavigation),
         nullptr},
    };
    return screens;
}

struct Case {
    std::size_t screen;
    int width, height;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (std::size_t i = 0; i < Screens().size(); ++i)
        for (int scale : {1, 2}) cases.push_back({i, 540 * scale, 960 * scale});
    return cases;
}

class HudWindowTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "ringtower is not built at " << GameBinary();
        if (!display_.ok()) GTEST_SKIP() << display_.reason();
        dir_ = std::filesystem::temp_directory_path() /
               ("desktop-hud-" + std::to_string(getpid()) + "-" + std::to_string(GetParam().screen) + "-" +
                std::to_string(GetParam().width));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // Runs the game in its window; `as` runs it as another user.
    void Run(const std::string& name, int frames, const std::string& extra, const std::string& as = "") {
        const std::string cmd = "ALSOFT_DRIVERS=null timeout 120 " + as + GameBinary() + " --data-dir " +
                                (dir_ / "data").string() + " --seed 3 --no-audio --no-vsync --fps 0 --frames " +
                                std::to_string(frames) + " " + extra + " > " + (dir_ / (name + ".log")).string() +
                                " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    DesktopTest::XvfbDisplay display_;
    std::filesystem::path dir_;
};

TEST_P(HudWindowTest, ShowsItsTextsApartInsideTheirElements) {
    const Screen& screen = Screens()[GetParam().screen];
    std::string as;
    Run("first", 30, "");  // a fresh install's first record: later runs open the start page
    if (screen.readOnlyStore) {
        namespace fs = std::filesystem;
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(dir_ / "data", fs::perms::all);
        fs::permissions(dir_ / "data" / "preferences.sqlite",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // File modes do not bind root.
        if (geteuid() == 0) as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    std::string extra = "--window-size " + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
                        " --dump-texts " + (dir_ / "texts.jsonl").string() + " --screenshot " +
                        (dir_ / "shot.png").string() + " " + screen.options;
    if (!screen.script.empty()) {
        std::ofstream(dir_ / "input.txt") << screen.script;
        extra += " --input-script " + (dir_ / "input.txt").string();
    }
    Run("screen", screen.frames, extra, as);
    ASSERT_FALSE(HasFatalFailure());

    TextDumpReader dump(dir_ / "texts.jsonl");
    ASSERT_TRUE(dump.ok());
    const std::vector<DumpedText>& texts = dump.texts();
    // What it shows: each expected text, as often as expected, and nothing else.
    std::vector<std::string> missing = screen.texts;
    std::vector<std::string> extraTexts;
    for (const DumpedText& t : texts) {
        auto it = std::find(missing.begin(), missing.end(), t.text);
        if (it != missing.end())
            missing.erase(it);
        else
            extraTexts.push_back(t.text);
    }
    for (const std::string& m : missing) ADD_FAILURE() << "not shown: \"" << m << "\"\n" << dump.Summary();
    for (const std::string& e : extraTexts) ADD_FAILURE() << "not expected: \"" << e << "\"\n" << dump.Summary();

    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Inside its element, give or take the pixel its glyphs are snapped to.
        EXPECT_TRUE(texts[i].rect.Holds(texts[i].shown, 1.0)) << "\"" << texts[i].text << "\" leaves its element";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DumpBox& a = texts[i].shown;
            const DumpBox& b = texts[j].shown;
            const double w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
            const double h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
            EXPECT_FALSE(w > 0.5 && h > 0.5) << "\"" << texts[i].text << "\" and \"" << texts[j].text
                                             << "\" overlap by " << w << " x " << h << " pixels";
        }
    }

    if (screen.pixels) {
        PngImage img;
        ASSERT_TRUE(img.Load((dir_ / "shot.png").string()));
        ASSERT_EQ(img.width(), GetParam().width);
        screen.pixels(Shot{img}, dump);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudWindowTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(Screens()[info.param.screen].name) + "At" +
                                    std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace hud
}  // namespace
