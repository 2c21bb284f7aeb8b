/*
 * Checks input scripts from their text to the pointer position the engine reports. The parser
 * tests feed strings to Parse and compare the events, or the error and the empty list that a
 * refused script leaves. The Load tests go through real temporary files, which adds the path to
 * the error and a limit on size. The last test skips scripts: it converts game pixels to window
 * points, wraps them in SDL events and passes them through InputPump to Engine::Input.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/desktop/input/InputPump.h"
#include "platform/desktop/input/InputScript.h"
#include "platform/desktop/input/ScriptedInput.h"
#include "platform/engine/input/Input.h"
#include "platform/render/Letterbox.h"
#include "tests/support/CaseName.h"

namespace {

using Desktop::InputScript;
using Event = InputScript::Event;
using Kind = InputScript::Kind;
using Key = InputScript::Key;

// A failed parse is reported with the script and its error but does not stop the test, so callers
// check the event count before indexing.
std::vector<Event> ParseOk(const std::string& script) {
    std::vector<Event> events;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(script, 540, 960, events, error)) << script << ": " << error;
    return events;
}

TEST(InputScript, ReadsEveryKindOfLine) {
    const std::vector<Event> events = ParseOk(
        "# a session\n"
        "\n"
        "  1 click 270 309\n"
        "2 press 0 0\r\n"
        "3\tmove 539.5 959\n"
        "3 release 10.25 +20\n"
        "4 text  two  spaces # kept\n"
        "5 text 名前@例え.jp\n"
        "6 key Escape\n"
        "6 key Backspace\n"
        "6 key Return\n"
        "6 key Enter\n"
        "6 key Ctrl+V\n"
        "7 wheel -3\n"
        "8 clipboard x@y.z\n");
    ASSERT_EQ(events.size(), 13u);
    // Fields that a kind does not use keep their defaults, here an empty text, Key::Escape and 0
    // steps, and equality compares them too.
    EXPECT_EQ(events[0], (Event{1, Kind::Click, 270, 309, "", Key::Escape, 0, 3}));
    // The carriage return of a Windows line ending is not taken as an extra argument.
    EXPECT_EQ(events[1], (Event{2, Kind::Press, 0, 0, "", Key::Escape, 0, 4}));
    EXPECT_EQ(events[2], (Event{3, Kind::Move, 539.5f, 959, "", Key::Escape, 0, 5}));
    EXPECT_EQ(events[3], (Event{3, Kind::Release, 10.25f, 20, "", Key::Escape, 0, 6}));
    // Just one space separates the word from its text, so the second one is kept, and a # inside
    // the text starts no comment.
    EXPECT_EQ(events[4].text, " two  spaces # kept");
    EXPECT_EQ(events[5].text, "名前@例え.jp");
    // Return and Enter are different keys in a script: Enter means the keypad's.
    const Key keys[] = {Key::Escape, Key::Backspace, Key::Return, Key::KeypadEnter, Key::Paste};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(events[6 + i].key, keys[i]) << i;
    EXPECT_EQ(events[11].steps, -3);
    EXPECT_EQ(events[12], (Event{8, Kind::Clipboard, 0, 0, "x@y.z", Key::Escape, 0, 15}));
}

TEST(InputScript, LinesGoInByFrameKeepingTheOrderWithinAFrame) {
    const std::vector<Event> events = ParseOk("9 text b\n2 text a\n9 key Return\n2 key Backspace\n");
    std::vector<int> lines;
    for (const Event& e : events) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 1, 3}));
}

struct BadLine {
    const char* script;
    const char* message;  // part of the error, which starts with the line
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLineAndWhatIsWrong) {
    std::vector<Event> events;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().script, 540, 960, events, error));
    // A refused script leaves no events, even when lines before the bad one were good, as in the
    // table's first case.
    EXPECT_TRUE(events.empty());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Coordinates stop short of the game's size: x 540 is refused here, while 539.5 is accepted above.
// Event and key names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadLine{"1 click 1 1\n0 click 1 1\n", "line 2: the frame must be a whole number from 1"},
        BadLine{"x click 1 1", "line 1: the frame must be"}, BadLine{"1.5 click 1 1", "line 1: the frame"},
        BadLine{"1 tap 1 1", "line 1: unknown event 'tap'"}, BadLine{"1 Click 1 1", "unknown event"},
        BadLine{"1", "line 1: unknown event ''"}, BadLine{"1 click 1", "click needs X and Y"},
        BadLine{"1 press a b", "press needs X and Y"}, BadLine{"1 click 540 10", "outside the game's 540x960"},
        BadLine{"1 click -1 10", "outside"}, BadLine{"1 move 10 960", "outside"}, BadLine{"1 click nan 10", "outside"},
        BadLine{"1 click 1 2 3", "unexpected '3' at the end"}, BadLine{"1 text", "text needs the text after it"},
        BadLine{"1 text ", "text needs the text"}, BadLine{"1 clipboard", "clipboard needs the text"},
        BadLine{"1 text a\xC0\xAF", "text is not valid UTF-8"}, BadLine{"1 key escape", "unknown key 'escape'"},
        BadLine{"1 key", "unknown key ''"}, BadLine{"1 key Return now", "unexpected 'now'"},
        BadLine{"1 wheel 0", "wheel needs a whole number"}, BadLine{"1 wheel 1.5", "wheel needs"},
        BadLine{"1 wheel 101", "wheel needs"}, BadLine{"# ok\n\n1 wheel", "line 3: wheel needs"},
        BadLine{"99999999999999999999 key Return", "the frame must be"}),
    [](const ::testing::TestParamInfo<BadLine>& info) {
        // Test names must be unique within the suite, and messages such as "outside" repeat, so
        // the index is passed along.
        return RingtowerTest::CaseName(info.param.message, static_cast<long>(info.index));
    });

TEST(InputScript, ALongTextLineIsRefused) {
    std::vector<Event> events;
    std::string error;
    // The limit is inclusive: kMaxText bytes pass and one more fails.
    EXPECT_TRUE(InputScript::Parse("1 text " + std::string(InputScript::kMaxText, 'a'), 540, 960, events, error));
    EXPECT_FALSE(InputScript::Parse("1 text " + std::string(InputScript::kMaxText + 1, 'a'), 540, 960, events, error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

TEST(InputScript, LoadNamesTheFile) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(getpid()) + ".txt")).string();
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << "1 click 10 10\n2 kick 1 1\n";
    std::vector<Event> events;
    std::string error;
    EXPECT_FALSE(InputScript::Load(path, 540, 960, events, error));
    // Load puts the path before Parse's own message, which keeps its line number.
    EXPECT_EQ(error,
              path + ": line 2: unknown event 'kick' (click, press, release, move, text, key, wheel, clipboard)");
    std::ofstream(path, std::ios::trunc);  // empty: a script of no events
    EXPECT_TRUE(InputScript::Load(path, 540, 960, events, error)) << error;
    EXPECT_TRUE(events.empty());
    std::filesystem::remove(path);
    // A file that is gone is an error, unlike the empty one above.
    EXPECT_FALSE(InputScript::Load(path, 540, 960, events, error));
    EXPECT_EQ(error, path + ": cannot be read");
}

// A script is read up to its limit and no further: a longer file is refused, and so is an
// endless one, before memory runs out.
TEST(InputScript, AFileOverTheLimitIsRefusedUnread) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("input-script-long-" + std::to_string(getpid()) + ".txt")).string();
    // One comment line that fills the limit exactly, newline included, so it parses to no events.
    std::string script(InputScript::kMaxFileBytes, '#');
    script.back() = '\n';
    std::ofstream(path, std::ios::binary) << script;
    std::vector<Event> events;
    std::string error;
    EXPECT_TRUE(InputScript::Load(path, 540, 960, events, error)) << error;
    // The added # would itself be a valid comment, so only the size can cause the refusal.
    std::ofstream(path, std::ios::binary | std::ios::app) << "#";
    EXPECT_FALSE(InputScript::Load(path, 540, 960, events, error));
    EXPECT_EQ(error, path + ": longer than 4 MiB");
    std::filesystem::remove(path);
    // This device never reaches an end of file, so Load has to stop reading by its own count.
    EXPECT_FALSE(InputScript::Load("/dev/zero", 540, 960, events, error));
    EXPECT_EQ(error, "/dev/zero: longer than 4 MiB");
}

// Game pixels from the top-left reach the engine, through the window's pump, as that pixel's
// centre (origin bottom-left): in a window of the game's size, in a wider one with bars, and on a
// screen of two drawing pixels per window point.
TEST(ScriptedInput, GamePixelsReachTheEngineOnThatPixel) {
    // The window size is in window points; ratio is the number of drawing pixels per point.
    struct Case {
        int windowW, windowH;
        float ratio;
    };
    // The 1000-wide window shows the game at scale 1 and leaves 460 columns for the bars. The last
    // case draws 2160x3840 pixels, four to a game pixel each way.
    for (Case c : {Case{540, 960, 1}, Case{1000, 960, 1}, Case{1080, 1920, 2}}) {
        const Render::Letterbox box = Render::Letterbox::Fit(static_cast<int>(c.windowW * c.ratio),
                                                             static_cast<int>(c.windowH * c.ratio), 540, 960);
        // Both extreme corners and a point between them, so an offset or a flipped axis shows up.
        for (Engine::Vector2 p : {Engine::Vector2{0, 0}, Engine::Vector2{270, 309}, Engine::Vector2{539, 959}}) {
            int wx = 0, wy = 0;
            Desktop::ScriptedInput::GameToWindowPoint(p.x, p.y, box, c.ratio, c.ratio, wx, wy);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = wx;
            e.button.y = wy;
            Desktop::InputPump pump;
            Engine::Input input;
            pump.Handle(e, box, c.ratio, c.ratio, input);
            pump.BeginFrame(input);
            input.Poll();
            EXPECT_TRUE(input.pointerBegan()) << c.windowW << ": " << p.x << " " << p.y;
            // In the 1080x1920 window two points span one game pixel, so the nearest point's
            // centre lies 0.25 from the pixel's centre; the tolerance just covers that.
            EXPECT_NEAR(input.pointerPosition().x, p.x + 0.5f, 0.26f) << c.windowW << ": " << p.x;
            // The y axis flips: 309 from the top becomes 960 - 309 - 0.5 = 650.5 from the bottom.
            EXPECT_NEAR(input.pointerPosition().y, 960 - p.y - 0.5f, 0.26f) << c.windowW << ": " << p.y;
        }
    }
}

}  // namespace
