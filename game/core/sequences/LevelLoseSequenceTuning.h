#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned value of LevelLoseSequence, group "LevelLoseSequence" of the tuning file.
struct LevelLoseSequenceTuning {
    float pauseBeforeContinueScreen = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("pauseBeforeContinueScreen", pauseBeforeContinueScreen, kPauseRange);
    }
};

}  // namespace Ringtower
