#include "apps/ringtower/RingtowerOptions.h"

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

    if (addMore) addMore(app);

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
    return std::nullopt;
}

}  // namespace RingtowerApp
