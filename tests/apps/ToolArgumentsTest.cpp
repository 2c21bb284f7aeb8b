// Every tool refuses a bad command line the same way: exit status 2, "error: " and a line that
// names what is wrong (an unknown option as unknown, before anything found missing), and never a
// run that starts anyway or never ends.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/RingtowerRun.h"

namespace {

using namespace RingtowerCliTest;

struct BadArguments {
    const char* binary;  // empty when the tool is not built here
    std::vector<std::string> args;
    std::string message;  // how the first line goes on after "error: "
};

std::vector<BadArguments> Cases() {
    std::vector<BadArguments> cases = {
        {RINGTOWER_BINARY, {"--bogus"}, "unknown option --bogus"},
        {RINGTOWER_BINARY, {"balance", "--levels", "30-1"}, "--levels: expected A-B or A-B:STEP"},
        {RINGTOWER_BINARY, {"--headless", "--frames", "0"}, "--frames: must be a whole number from 1 to 1000000000"},
        {RINGTOWER_BINARY, {"--headless", "--screenshot", "x.png", "--frames", "2"}, "--screenshot needs the window"},
        {RINGTOWER_BINARY, {"--headless", "--input-script", "x.txt"}, "--input-script needs the window"},
        {CONNECTOR_CLI_BINARY, {"--bogus"}, "unknown option --bogus"},
        {CONNECTOR_CLI_BINARY, {"--config", "c.json", "--timeout", "0", "send", "X"}, "--timeout: must be a number"},
        {CONNECTOR_CLI_BINARY, {"--config", "c.json", "watch", "p", "--count", "0"}, "--count: must be a whole number"},
        {DEV_SERVER_BINARY, {"--bogus"}, "unknown option --bogus"},
        {DEV_SERVER_BINARY, {"--port", "65536"}, "--port: must be a whole number from 0 to 65535"},
        {DEV_SERVER_BINARY, {"--delay-ms", "1.5"}, "--delay-ms: must be a whole number from 0 to 1000000000"},
        {DEV_SERVER_BINARY, {"--account-token-lifetime", "0"}, "--account-token-lifetime: must be a number"},
        {CENTRE_DEMO_BINARY, {"--bogus"}, "unknown option --bogus"},
        {CENTRE_DEMO_BINARY, {"window", "--frames", "0"}, "--frames: must be a whole number from 1 to 1000000000"},
        {CENTRE_DEMO_BINARY, {"window", "--frames", "-3"}, "--frames: must be a whole number from 1 to 1000000000"},
        {CENTRE_DEMO_BINARY, {"help", "categories", "--timeout", "0"}, "--timeout: must be a number"},
    };
    return cases;
}

TEST(ToolArguments, EveryToolRefusesABadCommandLineWithStatusTwoNamingTheMistake) {
    int run = 0;
    for (const BadArguments& c : Cases()) {
        if (std::string(c.binary).empty()) continue;
        std::string command =
            "cd " + Quote(std::filesystem::temp_directory_path().string()) + " && timeout 20 " + Quote(c.binary);
        std::string shown = std::filesystem::path(c.binary).filename().string();
        for (const std::string& a : c.args) {
            command += " " + Quote(a);
            shown += " " + a;
        }
        const RunResult r = RunShell(command);
        ++run;
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.output;
        // The mistake comes straight after "error: ", named once ("--levels: --levels: ..." is not).
        EXPECT_EQ(r.output.rfind("error: " + c.message, 0), 0u) << shown << "\n" << r.output;
        EXPECT_LT(r.output.size(), 400u) << shown << "\n" << r.output;
    }
    EXPECT_GE(run, 5);
}

// Without a screen the window tools stop at once with status 2 and say what to do instead,
// rather than running an invisible window for ever.
TEST(ToolArguments, WithoutADisplayTheWindowToolsSaySoAndStop) {
    TempFolder data;
    for (const std::string& command :
         {Quote(RINGTOWER_BINARY) + " --no-audio --data-dir " + Quote(data.str()),
          std::string(CENTRE_DEMO_BINARY).empty()
              ? std::string()
              : Quote(CENTRE_DEMO_BINARY) + " window --data-dir " + Quote((data.path() / "centre").string())}) {
        if (command.empty()) continue;
        const RunResult r = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " + command);
        EXPECT_EQ(r.exitCode, 2) << command << "\n" << r.output;
        EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(command.find("window") == std::string::npos ? "--headless" : "headless commands"),
                  std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("xvfb-run -a"), std::string::npos) << r.output;
    }
}

// The help of every tool shows each range in one style: the type, then [LOW - HIGH].
TEST(ToolArguments, EveryToolShowsItsRangesInOneStyle) {
    for (const char* binary : {RINGTOWER_BINARY, CONNECTOR_CLI_BINARY, DEV_SERVER_BINARY, CENTRE_DEMO_BINARY}) {
        if (std::string(binary).empty()) continue;
        for (const char* sub : {"", " watch", " window", " help categories"}) {
            const RunResult r = RunShell(Quote(binary) + sub + " --help");
            if (r.exitCode != 0) continue;  // a subcommand the tool does not have
            for (const char* other : {"FLOAT in", "INT:FLOAT", "FLOAT:seconds", "POSITIVE", "e+09"})
                EXPECT_EQ(r.output.find(other), std::string::npos) << binary << sub << ": " << other;
        }
    }
}

}  // namespace
