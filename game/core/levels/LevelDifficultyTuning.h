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

    template <class V>
    void Fields(V& v) {
        v("speedAtLevel1", speedAtLevel1, kSpeedRange);
        v("speedIncrementPerFloor", speedIncrementPerFloor, kSpeedStepRange);
        v("speedIncrementPerLevel", speedIncrementPerLevel, kSpeedStepRange);
        v("speedDecrementAfterBossLevel", speedDecrementAfterBossLevel, kSpeedStepRange);
        v("maximumSpeed", maximumSpeed, kSpeedRange);
    }
};

}  // namespace Ringtower
