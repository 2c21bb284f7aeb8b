#pragma once
#include "game/core/levels/LevelDifficultyTuning.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

struct LevelDataPreSplat;

// The formulas over the level index and the ring in play: rings per level, balls per ring,
// spin speed and the difficulty bounds that pick patterns and layouts.
class LevelDifficulty : public Engine::Component, public LevelDifficultyTuning {
public:
    // A boss ring spins its authored speed times the boss's repetition count. Past
    // bossSpeedKnee that product bends towards maximumBossSpeed without reaching it: a later boss
    // still spins faster than an earlier one, and no boss turns too fast to be played.
    float LimitBossSpeed(float speed) const;

    float CalculateSpeed() const;
    int CalculateNumberOfFloors() const;
    int CalculateNumberOfBullets(const LevelDataPreSplat& layout) const;
    int CalculateMinDifficulty(int level, int floor) const;
    int CalculateMaxDifficulty(int level, int floor) const;

    // The bounds for the ring in play, after the lift of the lower bound on high rings.
    void DifficultyRange(int level, int floor, int& lo, int& hi) const;
    // A difficulty for the ring in play, uniform over lo..hi. When lo lies above hi the range is
    // empty and the draw yields lo, so patterns and layouts keep progressing with the ring index.
    int DrawDifficulty();
};

}  // namespace Ringtower
