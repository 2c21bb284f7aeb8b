/*
 * Drives a bot through a game scene one fixed step at a time and tallies the games it finishes.
 * Both loops keep the same order: the bot sets its input, the scene steps, then the bot looks at
 * the result, and its last game is read as soon as it reports an end. One loop runs until enough
 * levels are won or a bound is reached; the other stops at the first finished game. The counting,
 * bound checks and printing work only on the structs passed to them.
 */
#include "game/autoplay/AutoplayRunner.h"

#include <chrono>

#include "game/autoplay/AutoplayBot.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "game/scene/GameScene.h"

namespace Ringtower {

void PrintAutoplayGame(const AutoplayGame& g, std::ostream& out) {
    out << "level " << g.level << ": " << (g.won ? "won" : "lost") << ", rings " << g.rings << "/" << g.totalRings
        << ", shots " << g.shots << ", bad hits " << g.badHits << ", continues " << g.continues << ", frames "
        << g.frames << "\n";
}

void PrintAutoplaySummary(const AutoplaySummary& s, std::ostream& out) {
    const double seconds = s.wallSeconds > 0 ? s.wallSeconds : 0;
    out << "autoplay: " << s.games << " games, " << s.won << " won, " << s.lost << " lost, " << s.continues
        << " continues, " << s.shots << " shots, " << s.badHits << " bad hits, " << s.frames << " frames, "
        << s.screenClicks << " screen presses, " << seconds << " s";
    // The rate is left out when no time was measured, which also keeps the division away from
    // zero.
    if (seconds > 0) out << " (" << static_cast<double>(s.won) / seconds << " levels/s)";
    out << "\n";
    if (!s.gaveUp.empty()) out << "autoplay: gave up: " << s.gaveUp << "\n";
}

bool CountAutoplayGame(AutoplaySummary& summary, const AutoplayGame& g, int levels) {
    ++summary.games;
    (g.won ? summary.won : summary.lost) += 1;
    summary.shots += g.shots;
    summary.badHits += g.badHits;
    summary.continues += g.continues;
    if (g.won) summary.framesSinceWin = 0;
    // With levels at 3, the third win sets the flag and lost games never do; with levels at 0 the
    // flag stays as it was.
    if (levels > 0 && summary.won >= levels) summary.reachedLevels = true;
    return summary.reachedLevels;
}

bool AutoplayGivesUp(AutoplaySummary& summary, const AutoplayOptions& options) {
    // The stall bound is tested first, so its message wins when both bounds are reached in the
    // same frame.
    if (options.stallFrames > 0 && summary.framesSinceWin >= options.stallFrames) {
        summary.gaveUp = "no level won in " + std::to_string(summary.framesSinceWin) + " frames (--stall-frames)";
    } else if (options.maxGames > 0 && summary.games >= options.maxGames && !summary.reachedLevels) {
        summary.gaveUp = std::to_string(summary.games) + " games played (--max-games)";
    }
    return !summary.gaveUp.empty();
}

AutoplaySummary RunAutoplay(GameScene& game, const AutoplayOptions& options, std::ostream& out) {
    AutoplaySummary summary;
    AutoplayBot bot(game, options);
    // Without any bound the run would never end: one level then.
    const int levels = options.levels > 0 || options.maxFrames > 0 ? options.levels : 1;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; options.maxFrames <= 0 || frame < options.maxFrames; ++frame) {
        bot.BeforeFrame();
        game.Step();
        // Counts every step, including those between games and those of a game cut off by
        // maxFrames, whereas shots and hits are added only for finished games.
        ++summary.frames;
        ++summary.framesSinceWin;
        if (bot.AfterFrame()) {
            const AutoplayGame& g = bot.lastGame();
            PrintAutoplayGame(g, out);
            // Counting comes before the bound check below, so a win resets framesSinceWin in time,
            // and reaching the target leaves gaveUp empty.
            if (CountAutoplayGame(summary, g, levels)) break;
        }
        // Asked on frames without a finished game too, so a stall can end the run in the middle of
        // a game.
        if (AutoplayGivesUp(summary, options)) break;
    }
    summary.screenClicks = bot.screenClicks();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintAutoplaySummary(summary, out);
    return summary;
}

OneGameResult PlayOneGame(GameScene& game, const AutoplayOptions& options, std::int64_t maxFrames) {
    OneGameResult result;
    AutoplayBot bot(game, options);
    bool started = false;
    // Zero here means no frames at all, unlike options.maxFrames, where it means no limit.
    for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
        bot.BeforeFrame();
        // Taken as the game begins: a won level moves the level index on before the game ends.
        if (!started && bot.inGame()) {
            started = true;
            result.boss = Levels::BossLevels && Levels::BossLevels->IsBossLevel();
        }
        game.Step();
        if (bot.AfterFrame()) {
            result.game = bot.lastGame();
            result.finished = true;
            break;
        }
    }
    // Read whether or not the game finished, so a run that used up its frames still reports its
    // taps.
    result.taps = bot.human().TapCount();
    result.meanTapError = bot.human().MeanError();
    result.tapErrorSpread = bot.human().ErrorSpread();
    result.shortestTapGap = bot.human().ShortestGap();
    return result;
}

}  // namespace Ringtower
