/*
 * Keeps the default waits of the intro and hands them by name to a visitor.
 */
#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned pauses of the level intro, group "LevelStartSequence" of the tuning file.
struct LevelStartSequenceTuning {
    float pauseBeforeScreenAppears = 0.2f;
    // The two card times are upper limits, as letting go of the screen ends the card early.
    float pauseAfterScreenAppears = 1.5f;
    float pauseAfterBossScreenAppears = 2.5f;
    float pauseBeforeTowerAnim = 0.3f;
    float pauseBeforeInputAllowed = 0.5f;

    // The visitor receives references, so it can overwrite the defaults as well as read them.
    template <class V>
    void Fields(V& v) {
        v("pauseBeforeScreenAppears", pauseBeforeScreenAppears, kPauseRange);
        v("pauseAfterScreenAppears", pauseAfterScreenAppears, kPauseRange);
        v("pauseAfterBossScreenAppears", pauseAfterBossScreenAppears, kPauseRange);
        v("pauseBeforeTowerAnim", pauseBeforeTowerAnim, kPauseRange);
        v("pauseBeforeInputAllowed", pauseBeforeInputAllowed, kPauseRange);
    }
};

}  // namespace Ringtower
