#include "apps/ringtower/RingtowerOptions.h"

#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

namespace RingtowerApp {

std::optional<int> ParseOptions(int argc, char** argv, RingtowerOptions& out,
                                const std::function<void(CLI::App&)>& addMore) {
    CLI::App app{
        "ringtower: paint every section of the spinning tower, ring by ring.\n"
        "Without --headless the game opens in a window (mouse = touch, Escape = back)."};
    app.add_flag("--headless", out.headless, "Run without a window on a fixed 1/60 s clock");
    app.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seed", out.seed, "Seed of the game's random source (a run repeats from its seed)");
    app.add_option("--data-dir", out.dataDir, "Folder of the saved state (default: the user's data folder)");
    app.add_option("--content-dir", out.contentDir, "Folder of the authored content (default: the shipped content)");
    app.add_option("--video-result", out.videoResult,
                   "How the host stand-in answers a rewarded video: ok, fail or none (never answers)")
        ->check(CLI::IsMember({"ok", "fail", "none"}));
    app.add_option("--video-delay", out.videoDelay, "Seconds before the host stand-in answers a video")
        ->check(CLI::NonNegativeNumber);

    app.add_flag("--autoplay", out.autoplay, "Let the bot play: it taps when an unpainted section will be in front");
    app.add_option("--levels", out.levels, "With --autoplay: stop after N won levels (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--miss-rate", out.missRate, "With --autoplay: fraction of shots aimed at a painted section")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--claim-chests", out.claimChests, "With --autoplay: claim level-unlock chests when they are ready");

    app.add_option("--player", out.player,
                   "With --autoplay: perfect (taps when a free section will be in front) or human (aims by eye, "
                   "taps with a timing error)")
        ->check(CLI::IsMember({"perfect", "human"}));
    app.add_option("--timing-noise", out.timingNoiseMs,
                   "With --player human: standard deviation of the tap timing in milliseconds (default 40)")
        ->check(CLI::Range(0.0, 1000.0));

    if (addMore) addMore(app);

    CLI::App* balance = app.add_subcommand(
        "balance", "Play each level of a range many times as a human would and report the difficulty curve");
    std::string levelRange = "1-30";
    BalanceOptions& b = out.balanceOptions;
    balance->add_option("--levels", levelRange, "Levels A-B as the player counts them (default 1-30)")
        ->check([](const std::string& text) -> std::string {
            int first = 0, last = 0;
            char dash = 0;
            std::string rest;
            std::istringstream in(text);
            if (!(in >> first >> dash >> last) || dash != '-' || (in >> rest) || first < 1 || last < first ||
                last > 100000)
                return "--levels: expected A-B with 1 <= A <= B <= 100000";
            return {};
        });
    balance->add_option("--runs", b.runs, "Games per level (1..100000, default 100)")->check(CLI::Range(1, 100000));
    balance->add_option("--timing-noise", b.timingNoiseMs, "Tap timing spread in milliseconds (0..1000, default 40)")
        ->check(CLI::Range(0.0, 1000.0));
    balance->add_option("--jobs", b.jobs, "Worker processes (1..256, default 1)")->check(CLI::Range(1, 256));
    balance->add_option("--seed", b.seed, "Seed of the run (each game's seed comes from it, its level and run)");
    balance->add_option("--out", b.outDir, "Folder for balance.csv and balance.png (default: the current folder)");
    balance->add_option("--content-dir", b.contentDir, "Folder of the authored content (default: the shipped content)");

    CLI::App* prefs = app.add_subcommand("prefs", "Inspect the saved preferences");
    CLI::App* dump = prefs->add_subcommand("dump", "Print every stored key and value, KEY<TAB>VALUE, sorted by key");
    dump->add_option("--data-dir", out.dataDir, "Folder of the saved state");
    prefs->require_subcommand(1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    out.prefsDump = dump->parsed();
    out.balance = balance->parsed();
    if (out.balance) {
        char dash = 0;
        std::istringstream(levelRange) >> b.firstLevel >> dash >> b.lastLevel;
    }
    return std::nullopt;
}

}  // namespace RingtowerApp
