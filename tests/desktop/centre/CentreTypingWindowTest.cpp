#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/PngImage.h"
#include "tests/desktop/support/TextDumpReader.h"

namespace {

using DesktopTest::PngImage;
using DesktopTest::Rgb;

// A person at centre-demo's window, played from an input script: clicks, typing and keys go
// through SDL's event queue as a person's do, and the screenshots show what they led to.
class CentreTypingWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    CentreTypingWindowTest() : CentreDemoWindowTest("centre-typing-") {}
    // Points of the 540 x 960 window (origin top-left): the data-export view's e-mail field, its
    // OK button, and the host page's first sample button.
    static constexpr const char* kField = "150 241";
    static constexpr const char* kOk = "270 376";
    static constexpr const char* kHelpButton = "270 309";

    // Runs the window for kFrames frames with `panel` opened at start ("" for the host page) and
    // the script, and reads its screenshot back. The exit code is checked against `exitCode`.
    PngImage Run(const std::string& panel, const std::string& script, int exitCode = 0,
                 const std::string& moreOptions = "") {
        const std::string name = "run" + std::to_string(++runs_);
        const std::string png = (dir_ / (name + ".png")).string();
        const std::string scriptPath = (dir_ / (name + ".txt")).string();
        std::ofstream(scriptPath) << script;
        // No help desk is given: the help centre's downloads fail at once on an unused port.
        std::string cmd = std::string("timeout 50 ") + CENTRE_DEMO_BINARY + " window";
        if (!panel.empty()) cmd += " --open " + panel;
        cmd += moreOptions + " --help-desk https://127.0.0.1:9 --frames " + std::to_string(kFrames) +
               " --input-script " + scriptPath + " --screenshot " + png + " > " + (dir_ / (name + ".log")).string() +
               " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitCode) << cmd << "\n" << Log(name);
        PngImage img;
        if (exitCode == 0) {
            EXPECT_TRUE(img.Load(png)) << cmd;
        }
        return img;
    }
    std::string Log(const std::string& name) const {
        std::ifstream in(dir_ / (name + ".log"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string LastLog() const { return Log("run" + std::to_string(runs_)); }
    // The data-export view with the field clicked in the first frame and `then` after it.
    PngImage Typed(const std::string& then) {
        return Run("request-data", std::string("1 click ") + kField + "\n" + then);
    }

    static int AllDifferences(const PngImage& a, const PngImage& b) {
        return a.Differences(b, 0, 0, a.width(), a.height());
    }
    // The band of the e-mail field, and of the status line under it.
    static int FieldDifferences(const PngImage& a, const PngImage& b) { return a.Differences(b, 24, 214, 516, 270); }
    static int StatusDifferences(const PngImage& a, const PngImage& b) { return a.Differences(b, 24, 288, 516, 330); }
    static int WhitePixels(const PngImage& img) {
        return img.Count([](Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; });
    }

    static constexpr int kFrames = 20;
    int runs_ = 0;
};

TEST_F(CentreTypingWindowTest, ATypedAddressIsDrawnInTheFieldAndBackspaceTakesTheLastCharacter) {
    const PngImage empty = Run("request-data", "");
    const PngImage clickedOnly = Typed("");
    const PngImage typed = Typed("6 text someone@example.com\n");
    ASSERT_GT(typed.width(), 0);
    EXPECT_EQ(FieldDifferences(empty, clickedOnly), 0);  // focus alone draws nothing new
    EXPECT_GT(FieldDifferences(empty, typed), 100);      // the address in place of the placeholder
    // The address came in two pieces and a wrong last letter, taken back with Backspace.
    const PngImage corrected = Typed("6 text someone@exa\n8 text mple.comm\n9 key Backspace\n");
    EXPECT_EQ(AllDifferences(typed, corrected), 0);
    // Backspace on the whole address brings the placeholder back.
    std::string erase = "6 text ab\n";
    for (int i = 0; i < 2; ++i) erase += "7 key Backspace\n";
    EXPECT_EQ(AllDifferences(empty, Typed(erase)), 0);
}

TEST_F(CentreTypingWindowTest, OkRefusesAnInvalidAddressAndSendsAValidOne) {
    const PngImage invalid = Typed("6 text someone@\n");
    const PngImage invalidOk = Typed(std::string("6 text someone@\n8 click ") + kOk + "\n");
    const PngImage valid = Typed("6 text someone@example.com\n");
    const PngImage validOk = Typed(std::string("6 text someone@example.com\n8 click ") + kOk + "\n");
    ASSERT_GT(validOk.width(), 0);
    // Invalid: the status line changes to the refusal, the OK button stays (nothing was sent).
    EXPECT_GT(StatusDifferences(invalid, invalidOk), 50);
    EXPECT_EQ(FieldDifferences(invalid, invalidOk), 0);
    EXPECT_NEAR(WhitePixels(invalidOk), WhitePixels(invalid), WhitePixels(invalid) / 50);
    // Valid: the status line already invites OK before it is pressed (no refusal there) ...
    EXPECT_GT(StatusDifferences(invalid, valid), 50);
    EXPECT_GT(StatusDifferences(invalidOk, valid), 50);
    // ... and OK sends. This window has no connector, so the request fails at once: the view
    // says so in red, never "pending", and keeps OK for another try.
    EXPECT_GT(validOk.Count(24, 288, 516, 330, PngImage::Reddish), 50);
    EXPECT_EQ(valid.Count(24, 288, 516, 330, PngImage::Reddish), 0);
    EXPECT_NEAR(WhitePixels(validOk), WhitePixels(valid), WhitePixels(valid) / 50);
}

TEST_F(CentreTypingWindowTest, CtrlVPastesTheClipboardIntoTheField) {
    const PngImage typed = Typed("6 text someone@example.com\n");
    const PngImage pasted = Typed("5 clipboard someone@example.com\n6 key Ctrl+V\n");
    ASSERT_GT(pasted.width(), 0);
    EXPECT_EQ(AllDifferences(typed, pasted), 0);
}

// Pasting 250 times 4000 characters leaves the field with an address's 254 at most, drawn inside
// the field instead of over the panel.
TEST_F(CentreTypingWindowTest, AFloodOfPastesFillsTheFieldOnlyTo254Characters) {
    std::string script = std::string("3 click ") + kField + "\n5 clipboard " + std::string(4000, 'x') + "\n";
    for (int i = 0; i < 250; ++i) script += std::to_string(6 + i / 50) + " key Ctrl+V\n";
    const auto dump = dir_ / "flood.jsonl";
    Run("request-data", script, 0, " --dump-texts " + dump.string());
    DesktopTest::TextDumpReader texts(dump);
    const DesktopTest::DumpedText* field = texts.FindContaining("xxxx");
    ASSERT_NE(field, nullptr) << texts.Summary();
    EXPECT_EQ(field->text, std::string(254, 'x'));
    EXPECT_TRUE(field->rect.Holds(field->shown))
        << field->shown.x << " " << field->shown.y << " " << field->shown.width << " " << field->shown.height;
    EXPECT_NE(texts.Find("OK"), nullptr) << texts.Summary();
}

// Enter and Escape end the edit: what is typed after them goes nowhere, and the text stays.
TEST_F(CentreTypingWindowTest, EnterAndEscapeEndTheEdit) {
    const PngImage some = Typed("6 text some\n");
    for (const char* key : {"Return", "Enter", "Escape"}) {
        const PngImage ended = Typed(std::string("6 text some\n7 key ") + key + "\n8 text thing\n");
        ASSERT_GT(ended.width(), 0);
        EXPECT_EQ(AllDifferences(some, ended), 0) << key;
    }
    // A new click on the field takes typing again.
    EXPECT_GT(FieldDifferences(
                  some, Typed(std::string("6 text some\n7 key Escape\n9 click ") + kField + "\n12 text thing\n")),
              20);
}

TEST_F(CentreTypingWindowTest, EscapeClosesTheHelpCentreAndDoesNoHarmOnTheHostPage) {
    const PngImage host = Run("", "");
    const PngImage help = Run("help", "");
    const PngImage closed = Run("help", "6 key Escape\n");
    ASSERT_GT(closed.width(), 0);
    EXPECT_GT(AllDifferences(host, help), 10000);
    EXPECT_EQ(AllDifferences(host, closed), 0);
    EXPECT_EQ(AllDifferences(host, Run("", "4 key Escape\n6 key Escape\n")), 0);
}

TEST_F(CentreTypingWindowTest, AScriptedClickOnAHostButtonOpensItsPanel) {
    // The failed download is back at the same frame in both runs, however loaded the machine.
    const PngImage help = Run("help", "");
    const PngImage clicked = Run("", std::string("1 click ") + kHelpButton + "\n");
    ASSERT_GT(clicked.width(), 0);
    EXPECT_EQ(AllDifferences(help, clicked), 0);
    // A click on the dark page between the buttons opens nothing.
    EXPECT_EQ(AllDifferences(Run("", ""), Run("", "1 click 270 366\n")), 0);
}

TEST_F(CentreTypingWindowTest, TheLanguageChooserOpensTheSamplePanelsInTheChosenLanguage) {
    // The chooser is the host page's fourth button; one click goes from en-us to pt-br.
    const PngImage english = Run("help", "");
    const PngImage portuguese = Run("help", "", 0, " --language pt-br");
    const PngImage chosen = Run("", std::string("1 click 270 651\n3 click ") + kHelpButton + "\n");
    ASSERT_GT(chosen.width(), 0);
    // The navigation bar's title: "Help Center" against "Central de Ajuda".
    EXPECT_GT(english.Differences(portuguese, 0, 0, 540, 44), 0);
    EXPECT_EQ(chosen.Differences(portuguese, 0, 0, 540, 44), 0);
}

TEST_F(CentreTypingWindowTest, ScriptMistakesAreReported) {
    // A bad line stops the run before the window opens.
    Run("", "3 click 270 309\n4 jump 1 1\n", 2);
    EXPECT_NE(LastLog().find(".txt: line 2: unknown event 'jump'"), std::string::npos) << LastLog();
    EXPECT_EQ(LastLog().find("screenshot written"), std::string::npos) << LastLog();
    // Events past the run's last frame are named, not silently lost.
    Run("", "3 click 270 309\n20 key Escape\n21 key Escape\n40 text x\n");
    EXPECT_NE(LastLog().find(": 2 event(s) past frame 20 not played"), std::string::npos) << LastLog();
}

TEST_F(CentreTypingWindowTest, TheRefusalOfAnInvalidAddressIsDrawnInRed) {
    // The status text is in the error colour's markup: red in the window, not the label's grey.
    const PngImage invalid = Typed("6 text someone@\n");
    const PngImage invalidOk = Typed(std::string("6 text someone@\n8 click ") + kOk + "\n");
    ASSERT_GT(invalidOk.width(), 0);
    EXPECT_EQ(invalid.Count(24, 288, 516, 330, PngImage::Reddish), 0);
    EXPECT_GT(invalidOk.Count(24, 288, 516, 330, PngImage::Reddish), 50);
}

}  // namespace
