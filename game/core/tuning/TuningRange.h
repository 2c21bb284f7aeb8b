#pragma once

namespace Ringtower {

// The values a tuning number may take: min..max, or above min and up to max when aboveMin. The
// unit names the measure in a refusal ("seconds"). Every number of the tuning file has one, so a
// typo such as a travel time of a million seconds is refused instead of stopping every game.
struct TuningRange {
    double min = 0;
    double max = 0;
    bool aboveMin = false;
    const char* unit = "";

    bool Holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
};

// A pause of a staged sequence.
inline constexpr TuningRange kPauseRange{0, 60, false, "seconds"};
// A duration that divides (a ramp, a move): zero is refused.
inline constexpr TuningRange kDurationRange{0, 60, true, "seconds"};
// A turn rate of the tower.
inline constexpr TuningRange kSpeedRange{0, 3600, false, "degrees per second"};
// A floor or a limit of the turn rate: a stopped tower cannot be finished, and past the limit
// of a frame's turn sections would be skipped.
inline constexpr TuningRange kPlayableSpeedRange{0, 1000, true, "degrees per second"};
// A change of the turn rate per ring or per level.
inline constexpr TuningRange kSpeedStepRange{-360, 360, false, "degrees per second"};
// A count of things made or handed out at start.
inline constexpr TuningRange kCountRange{0, 1000, false, ""};

}  // namespace Ringtower
