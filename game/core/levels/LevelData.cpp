/*
 * Picks the rotation and the layout for a ring. On a boss level with a selected boss both come
 * from that boss; otherwise each method makes its own difficulty draw, so the two picks for one
 * ring can differ in difficulty. The results are references into stored lists, not copies.
 */
#include "game/core/levels/LevelData.h"

#include <algorithm>

#include "game/core/levels/BossLevel.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "platform/engine/random/Random.h"

namespace Ringtower {

const LevelDataRotation& LevelData::GetRotation() {
    const Levels_BossLevels& bosses = *Levels::BossLevels;
    if (bosses.IsBossLevel() && bosses.CurrentBossLevel) return bosses.CurrentBossLevel->RotationForFloor();
    const int d = Levels::Difficulty->DrawDifficulty();
    const int last = static_cast<int>(_rotationList.size()) - 1;
    // A difficulty beyond the list stays at its last pattern.
    return _rotationList[static_cast<std::size_t>(std::clamp(d, 0, last))];
}

const LevelDataPreSplat& LevelData::GetPreSplats() {
    const Levels_BossLevels& bosses = *Levels::BossLevels;
    if (bosses.IsBossLevel() && bosses.CurrentBossLevel) return bosses.CurrentBossLevel->PreSplatsForFloor();
    const int d = Levels::Difficulty->DrawDifficulty();
    if (d <= 1) return _preSplatList[static_cast<std::size_t>(std::max(d, 0))];
    // Counted twice rather than collected, so a ring set-up allocates nothing.
    int candidates = 0;
    for (std::size_t i = 2; i < _preSplatList.size(); ++i)
        if (_preSplatList[i].NumberOfFilledSpaces() <= d) ++candidates;
    if (candidates == 0) return _preSplatList[0];  // the loader refuses such a list
    int pick = random().Range(0, candidates);
    // Only matching entries lower the pick, so a pick of 2 passes over two of them and returns the
    // third.
    for (std::size_t i = 2; i < _preSplatList.size(); ++i)
        if (_preSplatList[i].NumberOfFilledSpaces() <= d && pick-- == 0) return _preSplatList[i];
    return _preSplatList[0];
}

}  // namespace Ringtower
