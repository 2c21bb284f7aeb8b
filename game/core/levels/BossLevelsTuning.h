#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned value of Levels_BossLevels, group "Levels_BossLevels" of the tuning file.
struct BossLevelsTuning {
    int frequency = 10;  // 0: no boss levels

    template <class V>
    void Fields(V& v) {
        v("frequency", frequency, TuningRange{0, 1000, false, "levels; 0: no boss levels"});
    }
};

}  // namespace Ringtower
