/*
 * Tracks the level index and the rings done in a game. SetLevel() or NextLevel() has to run before
 * Reset(), because the ring total depends on the level and, on a boss level, on the boss they
 * select.
 */
#include "game/core/levels/LevelManager.h"

#include <algorithm>
#include <string>

#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

void LevelManager::Reset() {
    TotalFloors = Levels::Difficulty->CalculateNumberOfFloors();
    CurrentFloor = 0;
    if (floorsToDoText) floorsToDoText->SetText(" / " + std::to_string(TotalFloors));
    if (floorsDoneText) floorsDoneText->SetText(std::to_string(CurrentFloor));
    ContinueAvailable = true;
}

void LevelManager::SetLevel(int level) {
    CurrentLevel = std::clamp(level, 0, kMaxLevel);
    CheckBossLevel();
}

void LevelManager::NextLevel() {
    if (CurrentLevel < kMaxLevel) ++CurrentLevel;
    CheckBossLevel();
}

void LevelManager::CheckBossLevel() {
    // Ordinary levels leave the last selected boss in place, so a set CurrentBossLevel alone does
    // not mean a boss level.
    if (Levels::BossLevels->IsBossLevel()) Levels::BossLevels->SetBossLevel();
}

void LevelManager::FloorDone() {
    ++CurrentFloor;
    if (floorsDoneText) floorsDoneText->SetText(std::to_string(CurrentFloor));
}

}  // namespace Ringtower
