#pragma once
#include "game/core/tuning/TuningRange.h"

namespace Ringtower {

// The tuned value of PaintGun, group "PaintGun" of the tuning file.
struct PaintGunTuning {
    float timeBetweenAnimStartAndHit = 0.2f;  // the ball's travel time

    template <class V>
    void Fields(V& v) {
        // Longer than a few seconds and the ring has turned many times before a ball lands.
        v("timeBetweenAnimStartAndHit", timeBetweenAnimStartAndHit, TuningRange{0, 10, false, "seconds"});
    }
};

}  // namespace Ringtower
