#pragma once

namespace Ringtower {

// Where a tuning curve must end, and why (the text shown when it does not).
struct CurveEnd {
    float value = 0;
    const char* why = "";
};

}  // namespace Ringtower
