#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/PngImage.h"

namespace {

using DesktopTest::PngImage;
using DesktopTest::Rgb;

// What a person sees of the centre: centre-demo's window under Xvfb with a panel opened at
// start, its screenshot checked for the panel's bands.
class CentreWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    CentreWindowTest() : CentreDemoWindowTest("centre-window-") {}
    PngImage Shot(const std::string& panel) {
        const std::string png = (dir_ / (panel + ".png")).string();
        // No help desk is given: the help centre's downloads fail at once on an unused port.
        const std::string cmd = std::string("timeout 50 ") + CENTRE_DEMO_BINARY + " window --open " + panel +
                                " --help-desk https://127.0.0.1:9 --frames 90 --screenshot " + png + " > " +
                                (dir_ / (panel + ".log")).string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        PngImage img;
        EXPECT_TRUE(img.Load(png)) << cmd;
        return img;
    }
};

bool Near(Rgb c, int r, int g, int b) {
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
}
bool White(Rgb c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

TEST_F(CentreWindowTest, EachPanelDrawsItsBands) {
    // Help centre: the dark navigation bar on top, the red error band of the failed categories
    // under it, the white contact button of the footer further down.
    PngImage help = Shot("help");
    ASSERT_GT(help.width(), 0);
    EXPECT_TRUE(Near(help.at(200, 10), 48, 48, 48));
    EXPECT_GT(help.Count(0, 50, help.width(), 70, PngImage::Reddish), help.width() / 2);
    EXPECT_GT(help.Count(0, 150, help.width(), 260, White), help.width() * 10);
    // The error band pushes the footer down rather than covering its grey title band.
    EXPECT_TRUE(Near(help.at(400, 98), 77, 77, 77));

    // Terms: the grey title band and two white buttons on the light page.
    PngImage terms = Shot("terms");
    ASSERT_GT(terms.width(), 0);
    EXPECT_TRUE(Near(terms.at(400, 20), 77, 77, 77));
    EXPECT_TRUE(White(terms.at(400, 100)));
    EXPECT_TRUE(White(terms.at(400, 145)));
    EXPECT_TRUE(Near(terms.at(400, 600), 217, 217, 217));

    // The export view lies over the data-management page: its e-mail field with the
    // placeholder's grey text.
    PngImage request = Shot("request-data");
    ASSERT_GT(request.width(), 0);
    EXPECT_GT(request.Count(12, 75, 200, 110, [](Rgb c) { return c.r < 200 && c.r > 100; }), 10);
}

}  // namespace
