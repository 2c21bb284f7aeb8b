#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned value of BadHitSequence, group "BadHitSequence" of the tuning file.
struct BadHitSequenceTuning {
    float timeBeforeRepaint = 0.2f;

    template <class V>
    void Fields(V& v) {
        v("timeBeforeRepaint", timeBeforeRepaint, kPauseRange);
    }
};

}  // namespace Ringtower
