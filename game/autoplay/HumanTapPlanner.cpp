/*
 * Estimates the tower's turn rate and acceleration from recent frames, works out when a given turn
 * will be reached, and times taps with a random hand error. Observe fills a ring of frame samples
 * that the rate, acceleration and prediction methods read. Plan may be called repeatedly before a
 * tap; Tapped closes the plan and draws the next error. StartWatching forgets the motion seen, but
 * keeps the plan, the error and the tap statistics.
 */
#include "game/autoplay/HumanTapPlanner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random/RandomDraws.h"

namespace Ringtower {

HumanTapPlanner::HumanTapPlanner(std::uint64_t seed, double noiseSeconds, double reactionFloorSeconds)
    : random_(seed ^ 0x5851f42d4c957f2dull),
      noiseSeconds_(std::max(0.0, noiseSeconds)),
      floor_(std::max(0.0, reactionFloorSeconds)) {
    error_ = NextError();
}

double HumanTapPlanner::NextError() {
    return noiseSeconds_ > 0 ? Engine::RandomDraws::Normal(random_, 0.0, noiseSeconds_) : 0.0;
}

void HumanTapPlanner::Observe(double now, float turnDegrees) {
    const double dt = now - lastObserved_;
    lastObserved_ = now;
    if (dt <= 0) return;  // a frozen clock (pause) shows no motion to read
    times_[static_cast<std::size_t>(next_)] = dt;
    turns_[static_cast<std::size_t>(next_)] = turnDegrees;
    next_ = (next_ + 1) % kWindow;
    seen_ = std::min(seen_ + 1, kWindow);
    const float speed = std::abs(SeenRate());
    // An equal or faster reading renews the record. A slower one replaces it only once the record
    // is over two seconds old.
    if (speed >= usual_ || now - usualSeenAt_ > 2.0) {
        usual_ = speed;
        usualSeenAt_ = now;
    }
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

float HumanTapPlanner::SeenAcceleration() const {
    if (seen_ < kWindow) return 0;
    // The ring holds the glance oldest-first from next_ on.
    double t[2] = {0, 0}, d[2] = {0, 0};
    for (int i = 0; i < kWindow; ++i) {
        const auto k = static_cast<std::size_t>((next_ + i) % kWindow);
        // With six samples, i * 2 / kWindow puts 0 to 2 in the earlier half and 3 to 5 in the
        // later. Halves of 0.05 s turning 5 and 6 degrees give rates 100 and 120, so 20 / 0.05 =
        // 400.
        t[i * 2 / kWindow] += times_[k];
        d[i * 2 / kWindow] += turns_[k];
    }
    if (t[0] <= 0 || t[1] <= 0) return 0;
    const double gap = 0.5 * (t[0] + t[1]);  // between the halves' middles
    return static_cast<float>((d[1] / t[1] - d[0] / t[0]) / gap);
}

double HumanTapPlanner::TimeToTurn(float turn) const {
    const double r = SeenRate();
    const double a = SeenAcceleration();
    if (r == 0) return -1;
    // Near-zero acceleration would make the division by a below unstable, so the motion counts as
    // uniform.
    if (std::abs(a) < 1e-3) return turn / r;
    // turn = r t + a t^2 / 2, taking the first time it is reached while still turning the same way.
    const double disc = r * r + 2 * a * turn;
    if (disc < 0) return -1;
    // For r = 100, a = -100, turn = 32: disc is 3600 and t = (-100 + 60) / -100 = 0.4. The other
    // root, 1.6, comes after the tower has reversed.
    const double t = (-r + (r > 0 ? 1 : -1) * std::sqrt(disc)) / a;
    if (t < 0 || r + a * t == 0 || (r + a * t > 0) != (r > 0)) return -1;
    return t;
}

float HumanTapPlanner::TurnIn(double seconds) const {
    const double r = SeenRate();
    const double a = SeenAcceleration();
    double t = seconds;
    if (a != 0 && (r + a * t > 0) != (r > 0)) t = -r / a;  // it stops first
    return static_cast<float>(r * t + 0.5 * a * t * t);
}

void HumanTapPlanner::StartWatching(double now) {
    seen_ = 0;
    next_ = 0;
    lastObserved_ = now;
    usual_ = 0;
    usualSeenAt_ = -1e9;
}

void HumanTapPlanner::Plan(double idealTime, float rateUsed) {
    ideal_ = idealTime;
    planRate_ = rateUsed;
    // With ideal 10.00, error 0.02, last tap 9.90 and floor 0.15, the tap moves from 10.02 to
    // 10.05, and Tapped leaves it out of the error sums.
    planned_ = std::max(idealTime + error_, EarliestTap());
    hasPlan_ = true;
}

void HumanTapPlanner::Tapped(double tapTime) {
    // A tap the reaction floor held back says nothing of the hand: only the others are counted.
    const bool heldBack = planned_ > ideal_ + error_ + 1e-9;
    if (hasPlan_ && !heldBack) {
        const double error = tapTime - ideal_;
        ++taps_;
        errorSum_ += error;
        errorSquares_ += error * error;
    }
    hasPlan_ = false;
    shortestGap_ = std::min(shortestGap_, tapTime - lastTap_);
    lastTap_ = tapTime;
    error_ = NextError();
}

double HumanTapPlanner::ErrorSpread() const {
    if (taps_ < 2) return 0;
    const double n = static_cast<double>(taps_);
    const double mean = errorSum_ / n;
    // Rounding can push the sum slightly below zero when the errors are nearly equal; the clamp
    // keeps sqrt from returning NaN.
    return std::sqrt(std::max(0.0, (errorSquares_ - n * mean * mean) / (n - 1)));
}

}  // namespace Ringtower
