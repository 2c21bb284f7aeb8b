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

    bool autoplay = false;           // the bot plays
    int levels = 0;                  // with autoplay: stop after this many won levels (0: no limit)
    double missRate = 0;             // with autoplay: fraction of deliberately bad shots
    bool claimChests = false;        // with autoplay: claim level-unlock chests when ready
    std::string player = "perfect";  // with autoplay: perfect or human
    double timingNoiseMs = 40;       // with autoplay as a human: spread of the tap timing

    bool balance = false;  // `ringtower balance`
    BalanceOptions balanceOptions;

    bool prefsDump = false;  // `ringtower prefs dump`
};

}  // namespace RingtowerApp

namespace CLI {
class App;
}

namespace RingtowerApp {

// Parses argv; on --help or a bad option prints and returns the exit code to use. addMore lets
// the window add its own options.
std::optional<int> ParseOptions(int argc, char** argv, RingtowerOptions& out,
                                const std::function<void(CLI::App&)>& addMore = {});

}  // namespace RingtowerApp
