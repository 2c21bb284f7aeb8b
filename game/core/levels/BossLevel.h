#pragma once
#include <string>
#include <vector>

#include "game/core/colours/ColorScheme.h"
#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/levels/LevelDataRotation.h"

namespace Ringtower {

// An authored boss level: its name, its own colour scheme and one entry per ring in each list
// (all indexed by the ring in play). The multiplier is run-time state, rewritten each time the
// boss is picked.
class BossLevel {
public:
    std::string bossName;
    Ringtower::ColorScheme colorScheme;
    std::vector<LevelDataRotation> rotationPatterns;  // its length is the number of rings
    std::vector<LevelDataPreSplat> preSplats;
    std::vector<float> speeds;         // before the multiplier
    std::vector<int> bulletsPerFloor;  // before the cap
    int Multipler = 1;

    float SpeedForFloor() const;
    const LevelDataRotation& RotationForFloor() const;
    const LevelDataPreSplat& PreSplatsForFloor() const;
    int NumberOFFloors() const { return static_cast<int>(rotationPatterns.size()); }
    int BulletsForFloor() const;
    void SetMultiplier(int multiplier) { Multipler = multiplier; }
    const std::string& BossName() const { return bossName; }
    const Ringtower::ColorScheme& ColorScheme() const { return colorScheme; }
};

}  // namespace Ringtower
