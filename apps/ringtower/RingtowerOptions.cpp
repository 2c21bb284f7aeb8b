/*
 * Declares the command line, with its ranges and help texts, and turns argv into a
 * RingtowerOptions. The parser writes most values straight into the caller's struct. The level
 * range of `balance` is the exception: it is held as text, checked during the parse and split into
 * numbers afterwards. The caller gets either an exit code to stop with or nothing, which means the
 * options are ready and the run can go on.
 */
#include "apps/ringtower/RingtowerOptions.h"

#include <charconv>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "apps/arguments/ArgumentRange.h"
#include "apps/arguments/CommandLine.h"

namespace RingtowerApp {
using AppArguments::ArgumentRange;

namespace {
// Bounds wide enough for any real run and small enough that every value stays meaningful.
constexpr std::int64_t kMaxFrames = 1'000'000'000;  // about 190 days at 60 frames a second
constexpr std::int64_t kMaxLevels = 1'000'000;
// The level and game limits end up in int fields, and even this larger one is far below the
// 2,147,483,647 that a 32-bit int holds.
constexpr std::int64_t kMaxGames = 100'000'000;
constexpr double kMaxVideoDelay = 3600;
constexpr double kMaxTimingNoiseMs = 1000;
constexpr std::int64_t kMaxRuns = 100'000;
constexpr std::int64_t kMaxJobs = 256;
// The last level index shown to the player (LevelManager::kMaxLevel + 1).
constexpr int kMaxBalanceLevel = 1'000'000'000;

// The step of 1 stands when the text has no ":STEP" part.
struct LevelRange {
    int first = 0, last = 0, step = 1;
};

// "A-B" or "A-B:STEP", every part a plain whole number.
std::optional<LevelRange> ParseLevelRange(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign, and it reports a number too big for int
    // as an error. Comparing ptr with end refuses trailing characters, so "30x" fails although its
    // digits are readable.
    const auto number = [](std::string_view part, int& value) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, value);
        return !part.empty() && ec == std::errc{} && ptr == end;
    };
    // The first dash is the separator, so "-5-10" has an empty first part and is refused.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    // The colon is searched for from the dash on. In "1:2-5" none is found, and the first part
    // "1:2" then fails as a number.
    const std::size_t colon = text.find(':', dash);
    const std::string_view whole(text);
    LevelRange r;
    // For "10-50:5" the dash is at 2 and the colon at 5, so the last level is the 5 - 2 - 1 = 2
    // characters "50". Without a colon it is the whole rest of the text.
    if (!number(whole.substr(0, dash), r.first) ||
        !number(whole.substr(dash + 1, colon == std::string::npos ? std::string::npos : colon - dash - 1), r.last))
        return std::nullopt;
    // A colon with nothing after it, as in "1-30:", is refused and does not fall back to the
    // default step.
    if (colon != std::string::npos && !number(whole.substr(colon + 1), r.step)) return std::nullopt;
    // from_chars accepts a minus sign, so negative parts get this far: "5--3" reads as 5 to -3 and
    // fails because the last level is below the first. A range of one level, such as "7-7", is
    // allowed.
    if (r.first < 1 || r.last < r.first || r.last > kMaxBalanceLevel || r.step < 1) return std::nullopt;
    return r;
}
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, RingtowerOptions& out,
                                const std::function<void(CLI::App&)>& addMore) {
    // The app keeps references to `out` and to locals of this function until the parse is done, so
    // those must not go out of scope before it.
    CLI::App app{
        "ringtower: paint every section of the spinning tower, ring by ring.\n"
        "Without --headless the game opens in a window (mouse = touch, Escape = back).\n"
        "Exit status: 0 done, 1 a save failed or an autoplay run gave up, 2 a bad argument or an unusable data "
        "folder."};
    app.add_flag("--headless", out.headless, "Run without a window on a fixed 1/60 s clock");
    app.add_option("--frames", out.frames, "Stop after N frames")->check(ArgumentRange::Whole(1, kMaxFrames));
    app.add_option("--seed", out.seed, "Seed of the game's random source (a run repeats from its seed)")
        ->check(ArgumentRange::Unsigned(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--data-dir", out.dataDir, "Folder of the saved state (default: the user's data folder)")
        ->check(ArgumentRange::NonEmpty());
    app.add_option("--content-dir", out.contentDir, "Folder of the authored content (default: the shipped content)")
        ->check(ArgumentRange::NonEmpty());
    app.add_option("--video-result", out.videoResult,
                   "How the host stand-in answers a rewarded video: ok, fail or none (never answers)")
        ->check(CLI::IsMember({"ok", "fail", "none"}));
    app.add_option("--video-delay", out.videoDelay, "Seconds before the host stand-in answers a video")
        ->check(ArgumentRange::Decimal(0, kMaxVideoDelay));

    app.add_flag("--autoplay", out.autoplay, "Let the bot play: it taps when an unpainted section will be in front");
    app.add_option("--levels", out.levels, "With --autoplay: stop after N won levels (0: no limit)")
        ->check(ArgumentRange::Whole(0, kMaxLevels));
    app.add_option("--miss-rate", out.missRate, "With --autoplay: fraction of shots aimed at a painted section")
        ->check(ArgumentRange::Decimal(0, 1));
    app.add_flag("--claim-chests", out.claimChests, "With --autoplay: claim level-unlock chests when they are ready");
    app.add_option("--max-games", out.maxGames,
                   "With --autoplay: give up (exit 1) after N games (0: no limit; default 100000)")
        ->check(ArgumentRange::Whole(0, kMaxGames));
    app.add_option("--stall-frames", out.stallFrames,
                   "With --autoplay: give up (exit 1) after N frames without a won level (0: no limit; default "
                   "108000, 30 minutes of play)")
        ->check(ArgumentRange::Whole(0, kMaxFrames));

    app.add_option("--player", out.player,
                   "With --autoplay: perfect (taps when a free section will be in front) or human (aims by eye, "
                   "taps with a timing error)")
        ->check(CLI::IsMember({"perfect", "human"}));
    app.add_option("--timing-noise", out.timingNoiseMs,
                   "With --player human: standard deviation of the tap timing in milliseconds (default 40)")
        ->check(ArgumentRange::Decimal(0, kMaxTimingNoiseMs));

    // The caller's options have to be added before the parse, or they would be refused as unknown.
    // An empty function is skipped, since calling it would throw.
    if (addMore) addMore(app);

    CLI::App* balance = app.add_subcommand(
        "balance", "Play each level of a range many times as a human would and report the difficulty curve");
    // This default has to be a valid range itself, because it is parsed below even when --levels
    // is not given. It then yields levels 1 to 30 with step 1.
    std::string levelRange = "1-30";
    BalanceOptions& b = out.balanceOptions;
    // The check returns an empty string to accept the text and a message to refuse it. It uses the
    // same parser as the final conversion, so the two cannot disagree about what is valid.
    balance
        ->add_option("--levels", levelRange,
                     "Levels A-B as the player counts them, or A-B:STEP for every STEP-th level (default 1-30)")
        ->check([](const std::string& text) -> std::string {
            return ParseLevelRange(text)
                       ? std::string()
                       : "expected A-B or A-B:STEP with 1 <= A <= B <= " + std::to_string(kMaxBalanceLevel) +
                             " and STEP >= 1";
        });
    balance->add_option("--runs", b.runs, "Games per level (default 100)")->check(ArgumentRange::Whole(1, kMaxRuns));
    balance->add_option("--timing-noise", b.timingNoiseMs, "Tap timing spread in milliseconds (default 40)")
        ->check(ArgumentRange::Decimal(0, kMaxTimingNoiseMs));
    balance->add_option("--jobs", b.jobs, "Worker processes (default 1)")->check(ArgumentRange::Whole(1, kMaxJobs));
    // This seed and the content folder below go into the balance options, apart from the top-level
    // options of the same names.
    balance->add_option("--seed", b.seed, "Seed of the run (each game's seed comes from it, its level and run)")
        ->check(ArgumentRange::Unsigned(0, std::numeric_limits<std::uint64_t>::max()));
    balance->add_option("--out", b.outDir, "Folder for balance.csv and balance.png (default: the current folder)")
        ->check(ArgumentRange::NonEmpty());
    balance->add_option("--content-dir", b.contentDir, "Folder of the authored content (default: the shipped content)")
        ->check(ArgumentRange::NonEmpty());

    CLI::App* prefs = app.add_subcommand("prefs", "Inspect the saved preferences");
    CLI::App* dump = prefs->add_subcommand(
        "dump", "Print every stored key and value, KEY<TAB>VALUE, sorted by key (the store is only read)");
    // Writes the same field as the top-level --data-dir, so the folder can be named before `prefs`
    // or after `dump`.
    dump->add_option("--data-dir", out.dataDir, "Folder of the saved state")->check(ArgumentRange::NonEmpty());
    // Lets an unknown word after `prefs` through the parse, so that the code below can name it in
    // its own message.
    prefs->allow_extras();

    // The test is whether a code is present, not its value, so the 0 of --help also returns from
    // here.
    if (const auto code = AppArguments::CommandLine::Parse(app, argc, argv)) return code;
    // `prefs` alone and `prefs list` both arrive here: the first has no extras and is told that a
    // subcommand is required, the second is told that "list" is unknown.
    if (prefs->parsed() && !dump->parsed()) {
        const std::vector<std::string> extra = prefs->remaining();
        if (extra.empty())
            std::cerr << "error: prefs: a subcommand is required: dump\n";
        else
            std::cerr << "error: prefs: unknown subcommand \"" << extra.front() << "\"; the one subcommand is dump\n";
        return kUsageExitCode;
    }
    out.prefsDump = dump->parsed();
    out.balance = balance->parsed();
    if (out.balance) {
        // The dereference relies on the text being either the default above or a value the
        // option's check has accepted. For "5-50:5" the fields become 5, 50 and 5.
        const LevelRange range = *ParseLevelRange(levelRange);
        b.firstLevel = range.first;
        b.lastLevel = range.last;
        b.levelStep = range.step;
    }
    return std::nullopt;
}

}  // namespace RingtowerApp
