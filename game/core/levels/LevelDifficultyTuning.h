#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned values of LevelDifficulty (degrees per second), group "LevelDifficulty" of the tuning
// file. Fields lists each value once, for the defaults, the reading and the range checks.
struct LevelDifficultyTuning {
    float speedAtLevel1 = 150;
    float speedIncrementPerFloor = 10;
    float speedIncrementPerLevel = 20;
    float speedDecrementAfterBossLevel = -10;
    float maximumSpeed = 500;
    // The formulas grow without end over the level index; these hold every ring of every level
    // (up to the last index) inside what a person can play: a tower that keeps turning, a level
    // that ends, and draws that keep a mix of patterns instead of only the hardest.
    float minimumSpeed = 60;
    int maximumFloors = 10;
    int maximumBulletsPerFloor = 18;
    int maximumDifficulty = 1000;
    // A boss ring's speed times its repetition count bends past the knee towards the limit.
    float bossSpeedKnee = 600;
    float maximumBossSpeed = 1000;

    template <class V>
    void Fields(V& v) {
        v("speedAtLevel1", speedAtLevel1, kSpeedRange);
        v("speedIncrementPerFloor", speedIncrementPerFloor, kSpeedStepRange);
        v("speedIncrementPerLevel", speedIncrementPerLevel, kSpeedStepRange);
        v("speedDecrementAfterBossLevel", speedDecrementAfterBossLevel, kSpeedStepRange);
        v("maximumSpeed", maximumSpeed, kSpeedRange);
        v("minimumSpeed", minimumSpeed, kPlayableSpeedRange);
        v("maximumFloors", maximumFloors, TuningRange{1, 100, false, "rings"});
        v("maximumBulletsPerFloor", maximumBulletsPerFloor, TuningRange{1, 18, false, "balls"});
        v("maximumDifficulty", maximumDifficulty, TuningRange{1, 1000, false, ""});
        v("bossSpeedKnee", bossSpeedKnee, kPlayableSpeedRange);
        v("maximumBossSpeed", maximumBossSpeed, kPlayableSpeedRange);
    }
};

}  // namespace Ringtower
