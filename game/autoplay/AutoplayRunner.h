#pragma once
#include <cstdint>
#include <ostream>

#include "game/autoplay/AutoplayOptions.h"

namespace Ringtower {

class GameScene;

// Lets the bot play the scene on its fixed-step clock until it has won the levels asked for or
// used up its frames. Prints one line per game and a summary at the end.
AutoplaySummary RunAutoplay(GameScene& game, const AutoplayOptions& options, std::ostream& out);

// Plays the scene until the first game ends, or for at most maxFrames frames (finished then false).
struct OneGameResult {
    AutoplayGame game;
    bool finished = false;
    bool boss = false;  // the level played was a boss level
    std::uint64_t taps = 0;
    double meanTapError = 0;    // human model: seconds
    double tapErrorSpread = 0;  // human model: seconds
    double shortestTapGap = 0;  // human model: seconds between the two closest taps
};
OneGameResult PlayOneGame(GameScene& game, const AutoplayOptions& options, std::int64_t maxFrames);
// Counts a game the bot finished into the summary (true when the levels asked for are reached).
bool CountAutoplayGame(AutoplaySummary& summary, const AutoplayGame& g, int levels);
// Checks the run's bounds after a frame; sets summary.gaveUp and returns true when one is reached.
bool AutoplayGivesUp(AutoplaySummary& summary, const AutoplayOptions& options);

// "level 3: won, rings 5/5, shots 19, bad hits 1, continues 0, frames 1843"
void PrintAutoplayGame(const AutoplayGame& g, std::ostream& out);
void PrintAutoplaySummary(const AutoplaySummary& s, std::ostream& out);

}  // namespace Ringtower
