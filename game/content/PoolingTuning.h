#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// Copies each pool makes at start-up, group "Pooling" of the tuning file.
struct PoolingTuning {
    int cylinders = 17;
    int sections = 54;
    int gems = 4;
    int bullets = 20;
    int launchEffects = 4;

    template <class V>
    void Fields(V& v) {
        v("cylinders", cylinders, kCountRange);
        v("sections", sections, kCountRange);
        v("gems", gems, kCountRange);
        v("bullets", bullets, kCountRange);
        v("launchEffects", launchEffects, kCountRange);
    }
};

}  // namespace Ringtower
