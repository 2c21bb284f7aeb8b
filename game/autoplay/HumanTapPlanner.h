#pragma once
#include <array>
#include <cstdint>
#include <random>

namespace Ringtower {

// The timing half of a human player: how fast the tower seems to turn (read off the last tenth of a
// second of what is on screen), when a tap should happen, and the hand's error around that moment.
// Where the tap should land is the bot's business; this class never looks at the game's state.
class HumanTapPlanner {
public:
    HumanTapPlanner(std::uint64_t seed, double noiseSeconds, double reactionFloorSeconds);

    // One frame's view of the tower: its turn since the last frame (degrees) over that frame's
    // scaled time.
    void Observe(double now, float turnDegrees);
    // Starts a fresh look at the tower: what was seen before no longer counts.
    void StartWatching(double now);
    // The turn rate a person would read off the screen now, degrees per second (0 until seen).
    float SeenRate() const;
    // How fast that rate itself changes, degrees per second squared: the later half of the glance
    // against the earlier half.
    float SeenAcceleration() const;
    // The time from now at which the tower, carried on at the seen rate and acceleration, has turned
    // `turn` degrees; negative when it would stop before that.
    double TimeToTurn(float turn) const;
    // How far the tower, carried on likewise, turns in `seconds` (up to where it would stop).
    float TurnIn(double seconds) const;
    // The speed the tower has been turning at lately (the fastest seen over the last two seconds,
    // degrees per second): what "turning steadily" looks like to the player.
    float UsualSpeed() const { return usual_; }

    // Plans a tap for the ideal moment `idealTime`: the hand's error of the coming tap is added, and
    // no tap comes sooner than the reaction floor after the last one. Planning again before the tap
    // moves the ideal moment (the eye follows the tower); the hand's error belongs to the tap and is
    // drawn anew only once a tap has happened.
    void Plan(double idealTime, float rateUsed);
    // Within the reaction floor of the planned moment the tap is on its way: it can no longer change.
    bool Committed(double now) const { return hasPlan_ && planned_ - now <= floor_; }
    bool HasPlan() const { return hasPlan_; }
    void DropPlan() { hasPlan_ = false; }
    double PlannedTime() const { return planned_; }
    double IdealTime() const { return ideal_; }
    float PlanRate() const { return planRate_; }

    // The earliest moment a new tap may come.
    double EarliestTap() const { return lastTap_ + floor_; }
    // Records the tap that carried out the plan at `tapTime`.
    void Tapped(double tapTime);

    // The hand's error of the taps so far (tap time minus ideal time) that the reaction floor did not
    // hold back, as running sums.
    std::uint64_t TapCount() const { return taps_; }
    double MeanError() const { return taps_ ? errorSum_ / static_cast<double>(taps_) : 0; }
    double ErrorSpread() const;
    // The shortest time between two taps so far (a very large number before the second tap).
    double ShortestGap() const { return shortestGap_; }

private:
    // The timing error of the next tap (none without noise).
    double NextError();

    static constexpr int kWindow = 6;  // frames of motion a glance takes in (0.1 s at 60 Hz)

    std::mt19937_64 random_;
    double noiseSeconds_;
    double floor_;
    std::array<double, kWindow> times_{};
    std::array<float, kWindow> turns_{};
    int seen_ = 0;
    int next_ = 0;
    double lastObserved_ = 0;
    float usual_ = 0;
    double usualSeenAt_ = -1e9;

    bool hasPlan_ = false;
    double ideal_ = 0;
    double planned_ = 0;
    double error_ = 0;
    float planRate_ = 0;
    double lastTap_ = -1e9;

    std::uint64_t taps_ = 0;
    double errorSum_ = 0;
    double errorSquares_ = 0;
    double shortestGap_ = 1e9;
};

}  // namespace Ringtower
