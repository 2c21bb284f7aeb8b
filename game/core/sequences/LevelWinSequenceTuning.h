/*
 * Keeps the timing and extent of the win celebration and hands them by name to a visitor.
 */
#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned values of the win celebration, group "LevelWinSequence" of the tuning file.
struct LevelWinSequenceTuning {
    // With these defaults and at least five rings the waits add up to 0.5 + 5 x 0.2 + 0.5 + 2.0 =
    // 4 seconds.
    float pauseBeforeFirstFireworks = 0.5f;
    float pauseBetweenFireworks = 0.2f;
    float pauseBeforeWinScreen = 0.5f;
    float pauseOnWinScreen = 2.0f;
    // 0 gives no fireworks.
    int floorsToFirework = 5;
    bool goBottomToTop = true;

    template <class V>
    void Fields(V& v) {
        v("pauseBeforeFirstFireworks", pauseBeforeFirstFireworks, kPauseRange);
        v("pauseBetweenFireworks", pauseBetweenFireworks, kPauseRange);
        v("pauseBeforeWinScreen", pauseBeforeWinScreen, kPauseRange);
        v("pauseOnWinScreen", pauseOnWinScreen, kPauseRange);
        v("floorsToFirework", floorsToFirework, TuningRange{0, 1000, false, "rings"});
        v("goBottomToTop", goBottomToTop);
    }
};

}  // namespace Ringtower
