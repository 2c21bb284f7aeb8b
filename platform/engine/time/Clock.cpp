/*
 * Clamps each frame to 0..kMaxFrame before scaling: 0.5 s at scale 2 adds 0.1 unscaled and 0.2
 * scaled.
 */
#include "platform/engine/time/Clock.h"

#include <algorithm>

namespace Engine {

void Clock::Advance(double unscaledSeconds) {
    double dt = std::clamp(unscaledSeconds, 0.0, kMaxFrame);
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(dt);
    unscaledTime_ += dt;
    deltaTime_ = static_cast<float>(dt * timeScale_);
    time_ += dt * timeScale_;
}

}  // namespace Engine
