#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned value of Lives, group "Lives" of the tuning file.
struct LivesTuning {
    int minutesForExtraLife = 10;

    template <class V>
    void Fields(V& v) {
        v("minutesForExtraLife", minutesForExtraLife, TuningRange{0, 7 * 24 * 60, false, "minutes"});
    }
};

}  // namespace Ringtower
