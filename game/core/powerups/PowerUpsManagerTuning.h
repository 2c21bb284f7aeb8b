#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned values of PowerUpsManager, group "PowerUpsManager" of the tuning file.
struct PowerUpsManagerTuning {
    int startingNumberOfSlowMos = 3;
    int startingNumberOfRapidFires = 3;

    template <class V>
    void Fields(V& v) {
        v("startingNumberOfSlowMos", startingNumberOfSlowMos, kCountRange);
        v("startingNumberOfRapidFires", startingNumberOfRapidFires, kCountRange);
    }
};

}  // namespace Ringtower
