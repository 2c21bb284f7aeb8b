// Command lines as careless users type them: every bad argument is refused with one short line that
// names it and its range, and exit status 2; the autoplay bounds end runs that would never end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/RingtowerRun.h"

namespace RingtowerCliTest {
namespace {

// Each case starts the real binary through RunRingtower, which joins standard output and error, so
// the checks hold for what a user sees in the terminal. The exit status, the exact first line and
// the length of the whole answer are checked separately.
TEST(CommandLineTest, BadArgumentsNameTheArgumentAndItsRange) {
    TempFolder data;
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the first line of the answer
    };
    // Most numbers lie just outside a range or cannot be read as the type: 18446744073709551616 is
    // 2^64, one more than an unsigned 64-bit seed holds. nan needs a case of its own because it
    // compares false with both bounds, so a check for "below 0 or above 1" alone would let it
    // through.
    const std::vector<Case> cases = {
        {{"--levels", "-1"}, "--levels: must be a whole number from 0 to 1000000"},
        {{"--frames", "0"}, "--frames: must be a whole number from 1 to 1000000000"},
        {{"--frames", "1e3"}, "--frames: must be a whole number from 1 to 1000000000"},
        {{"--frames", "99999999999999999999999"}, "--frames: must be a whole number from 1 to 1000000000"},
        {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
        {{"--miss-rate", "nan"}, "--miss-rate: must be a number from 0 to 1"},
        {{"--miss-rate", "1.5"}, "--miss-rate: must be a number from 0 to 1"},
        {{"--video-delay", "nan"}, "--video-delay: must be a number from 0 to 3600"},
        {{"--video-delay", "inf"}, "--video-delay: must be a number from 0 to 3600"},
        {{"--video-delay", "-0.5"}, "--video-delay: must be a number from 0 to 3600"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--content-dir", ""}, "--content-dir: must not be empty"},
        {{"--max-games", "-3"}, "--max-games: must be a whole number from 0 to 100000000"},
        {{"prefs", "bogus"}, "prefs: unknown subcommand \"bogus\"; the one subcommand is dump"},
        {{"prefs"}, "prefs: a subcommand is required: dump"},
        {{"prefs", "dump", "--data-dir", ""}, "--data-dir: must not be empty"},
    };
    for (const Case& c : cases) {
        // Headless game runs get a folder of their own, unless the folder is what is wrong.
        std::vector<std::string> args = c.args;
        // The front is read before --headless goes in, and the back is still the case's own value
        // when it is compared with the empty text. The prefs cases run exactly as listed.
        if (args.front() != "prefs") {
            args.insert(args.begin(), "--headless");
            if (args.back() != "") args.insert(args.end(), {"--data-dir", data.str()});
        }
        const RunResult r = RunRingtower(args);
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.output;
        // With no line break in the output, find gives npos and substr keeps everything, so a
        // one-line answer without an ending still compares whole.
        EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "error: " + c.message) << shown;
        // The limit covers everything printed, so a usage text after the error line would fail
        // here.
        EXPECT_LT(r.output.size(), 200u) << shown;
    }
}

// The bounds themselves are inside the ranges: 1 frame, seeds 0 and 2^64 - 1, a delay of 3600 and
// a miss rate of 1. One frame keeps both runs short.
TEST(CommandLineTest, TheEndsOfEachRangeAreAccepted) {
    TempFolder data;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frames", "1", "--seed", "18446744073709551615"},
          std::vector<std::string>{"--frames", "1", "--seed", "0", "--video-delay", "3600", "--miss-rate", "1"}}) {
        std::vector<std::string> all = {"--headless", "--data-dir", data.str()};
        all.insert(all.end(), args.begin(), args.end());
        const RunResult r = RunRingtower(all);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // The frame count shows that the run took place with the value given, which exit status 0
        // alone would not.
        EXPECT_NE(r.output.find("ran 1 frames headless"), std::string::npos) << r.output;
    }
}

TEST(CommandLineTest, HelpNamesTheAutoplayBoundsAndTheExitStatus) {
    const RunResult r = RunRingtower({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* part : {"--max-games", "--stall-frames", "Exit status"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part;
}

// With a miss rate of 1 the goal of --levels 1 is never reached, so only a bound can end the run.
// The first run sets --stall-frames 0 so that the limit of 3 games is what stops it; the second
// gives no --max-games and must stop after 2000 frames without a win. Both end with status 1,
// apart from the 2 of a refused argument.
TEST(CommandLineTest, AutoplayGivesUpOnALevelItCannotWin) {
    TempFolder data;
    // Every shot aimed at a painted section: no level is ever won.
    RunResult r = RunRingtower({"--headless", "--autoplay", "--levels", "1", "--miss-rate", "1", "--max-games", "3",
                                "--stall-frames", "0", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("autoplay: 3 games, 0 won, 3 lost"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("autoplay: gave up: 3 games played (--max-games)"), std::string::npos) << r.output;

    r = RunRingtower({"--headless", "--autoplay", "--levels", "1", "--miss-rate", "1", "--stall-frames", "2000",
                      "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("autoplay: gave up: no level won in 2000 frames (--stall-frames)"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(" 2000 frames"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace RingtowerCliTest
