#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned values of SlowMo, group "SlowMo" of the tuning file.
struct SlowMoTuning {
    float slowMoTimescale = 0.4f;
    float pauseBeforeSlowdown = 0.25f;
    float timeToSlowDown = 1.0f;
    float timeToSpeedUp = 1.0f;

    template <class V>
    void Fields(V& v) {
        // At 0 the game would stop for good: the ramp back to speed runs on scaled time.
        v("slowMoTimescale", slowMoTimescale, TuningRange{0, 1, true, ""});
        v("pauseBeforeSlowdown", pauseBeforeSlowdown, kPauseRange);
        v("timeToSlowDown", timeToSlowDown, kDurationRange);
        v("timeToSpeedUp", timeToSpeedUp, kDurationRange);
    }
};

}  // namespace Ringtower
