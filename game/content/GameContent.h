#pragma once
#include <vector>

#include "game/content/GameTuning.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/levels/BossLevel.h"
#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/levels/LevelDataRotation.h"

namespace Ringtower {

// Everything a designer authors under content/, checked and ready for the scene builders.
struct GameContent {
    std::vector<LevelDataRotation> rotations;  // easy to hard
    std::vector<LevelDataPreSplat> preSplats;  // easy to hard
    std::vector<BossLevel> bosses;             // in the order they come
    std::vector<ColorScheme> colorSchemes;     // in shop order; 0 is a new player's
    GameTuning tuning;
};

}  // namespace Ringtower
