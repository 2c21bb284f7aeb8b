#pragma once
#include <cstdint>

namespace Engine {

// Frame time of one scene. deltaTime = unscaled frame time × timeScale; time sums deltaTime.
class Clock {
public:
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Longest frame the clock accepts; a stall (a window drag, a debugger) counts as this much.
    static constexpr double kMaxFrame = 0.1;

    void Advance(double unscaledSeconds);

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
};

}  // namespace Engine
