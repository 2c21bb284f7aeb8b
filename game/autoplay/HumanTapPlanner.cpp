#include "game/autoplay/HumanTapPlanner.h"

#include <algorithm>
#include <cmath>

namespace Ringtower {

HumanTapPlanner::HumanTapPlanner(std::uint64_t seed, double noiseSeconds, double reactionFloorSeconds)
    : random_(seed ^ 0x5851f42d4c957f2dull),
      noise_(0.0, std::max(0.0, noiseSeconds)),
      floor_(std::max(0.0, reactionFloorSeconds)) {}

void HumanTapPlanner::Observe(double now, float turnDegrees) {
    const double dt = now - lastObserved_;
    lastObserved_ = now;
    if (dt <= 0) return;  // a frozen clock (pause) shows no motion to read
    times_[static_cast<std::size_t>(next_)] = dt;
    turns_[static_cast<std::size_t>(next_)] = turnDegrees;
    next_ = (next_ + 1) % kWindow;
    seen_ = std::min(seen_ + 1, kWindow);
}

float HumanTapPlanner::SeenRate() const {
    double time = 0;
    double turn = 0;
    for (int i = 0; i < seen_; ++i) {
        time += times_[static_cast<std::size_t>(i)];
        turn += turns_[static_cast<std::size_t>(i)];
    }
    return time > 0 ? static_cast<float>(turn / time) : 0.0f;
}

void HumanTapPlanner::StartWatching(double now) {
    seen_ = 0;
    next_ = 0;
    lastObserved_ = now;
}

void HumanTapPlanner::Plan(double idealTime, float rateUsed) {
    ideal_ = idealTime;
    planRate_ = rateUsed;
    planned_ = std::max(idealTime + (noise_.stddev() > 0 ? noise_(random_) : 0.0), EarliestTap());
    hasPlan_ = true;
}

void HumanTapPlanner::Tapped(double tapTime) {
    if (hasPlan_) {
        const double error = tapTime - ideal_;
        ++taps_;
        errorSum_ += error;
        errorSquares_ += error * error;
    }
    hasPlan_ = false;
    lastTap_ = tapTime;
}

double HumanTapPlanner::ErrorSpread() const {
    if (taps_ < 2) return 0;
    const double n = static_cast<double>(taps_);
    const double mean = errorSum_ / n;
    return std::sqrt(std::max(0.0, (errorSquares_ - n * mean * mean) / (n - 1)));
}

}  // namespace Ringtower
