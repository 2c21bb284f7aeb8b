#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned value of BulletManager, group "BulletManager" of the tuning file.
struct BulletManagerTuning {
    float gapBetweeBullets = 50;

    template <class V>
    void Fields(V& v) {
        v("gapBetweeBullets", gapBetweeBullets, TuningRange{0, 500, false, "screen units"});
    }
};

}  // namespace Ringtower
