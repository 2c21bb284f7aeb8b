#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "apps/ringtower/BalanceOptions.h"

namespace RingtowerApp {

// Everything the command line can ask for; shared by the headless run and the window.
struct RingtowerOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::uint64_t seed = 1;
    std::string dataDir;     // empty: the user's data folder
    std::string contentDir;  // empty: the shipped content
    std::string videoResult = "ok";
    double videoDelay = 0;

    bool autoplay = false;              // the bot plays
    int levels = 0;                     // with autoplay: stop after this many won levels (0: no limit)
    double missRate = 0;                // with autoplay: fraction of deliberately bad shots
    bool claimChests = false;           // with autoplay: claim level-unlock chests when ready
    std::string player = "perfect";     // with autoplay: perfect or human
    double timingNoiseMs = 40;          // with autoplay as a human: spread of the tap timing
    int maxGames = 100000;              // with autoplay: give up after this many games (0: no limit)
    std::int64_t stallFrames = 108000;  // with autoplay: give up after this many frames without a won level

    bool balance = false;  // `ringtower balance`
    BalanceOptions balanceOptions;

    bool prefsDump = false;  // `ringtower prefs dump`
};

}  // namespace RingtowerApp

namespace CLI {
class App;
}

namespace RingtowerApp {

// Exit status of a command line that cannot be run as given (a bad argument, an unusable data
// folder).
constexpr int kUsageExitCode = 2;

// Parses argv; on --help (0) or a bad argument (kUsageExitCode, after a short message naming the
// argument and its range) prints and returns the exit code to use. addMore lets the window add
// its own options.
std::optional<int> ParseOptions(int argc, char** argv, RingtowerOptions& out,
                                const std::function<void(CLI::App&)>& addMore = {});

}  // namespace RingtowerApp
