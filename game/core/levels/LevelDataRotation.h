#pragma once
#include <string>
#include <vector>

#include "platform/engine/render/AnimationCurve.h"

namespace Ringtower {

// An authored rotation pattern: speed factors along one pass, the pass time, the points where
// the direction may change and whether it always flips there.
struct LevelDataRotation {
    std::string name;  // for designers and content messages
    Engine::AnimationCurve Rotation;
    float SequenceTime = 1;
    std::vector<float> CheckRotationTimes;  // ascending, in 0..1
    bool ForceDirectionChanges = false;
};

}  // namespace Ringtower
