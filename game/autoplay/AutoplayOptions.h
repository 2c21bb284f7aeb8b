#pragma once
#include <cstdint>
#include <string>

namespace Ringtower {

// Who plays: the perfect bot, or a model of a person's timing.
enum class PlayerModel { Perfect, Human };

// What an autoplay run is asked to do.
struct AutoplayOptions {
    int levels = 1;              // stop after this many won levels (0: no limit)
    double missRate = 0;         // fraction of shots aimed at a painted section on purpose
    std::int64_t maxFrames = 0;  // stop after this many frames (0: no limit)
    std::uint64_t seed = 1;      // the bot's own draws (which shots miss)
    int continuesPerGame = 1;    // continues taken before a lost game is restarted
    bool claimChests = false;    // claim level-unlock chests on the front end when they are ready
    PlayerModel player = PlayerModel::Perfect;
    double timingNoiseMs = 40;           // human: standard deviation of the hand's timing error
    double reactionFloorSeconds = 0.15;  // human: no two taps closer than this
    double videoWatchRate = 0.5;         // human: share of continue offers answered with a video
    // A level that cannot be won, or a bot that misses too often, would keep a run going for
    // ever: it gives up after this many games, or this many frames without a won level (0: no limit).
    int maxGames = 0;
    std::int64_t stallFrames = 0;
};

// One game as the bot played it.
struct AutoplayGame {
    int level = 0;  // as the player knows it
    bool won = false;
    int rings = 0;  // rings completed
    int totalRings = 0;
    std::uint64_t shots = 0;
    std::uint64_t badHits = 0;
    std::uint64_t continues = 0;
    std::int64_t frames = 0;
};

// The whole run.
struct AutoplaySummary {
    int games = 0;
    int won = 0;
    int lost = 0;
    std::uint64_t shots = 0;
    std::uint64_t badHits = 0;
    std::uint64_t continues = 0;
    std::int64_t frames = 0;
    std::uint64_t screenClicks = 0;  // presses on the front end and the continue offer
    double wallSeconds = 0;
    bool reachedLevels = false;  // stopped because the won levels asked for were reached
    std::int64_t framesSinceWin = 0;
    std::string gaveUp;  // why the run gave up (a bound was reached); empty otherwise
};

}  // namespace Ringtower
