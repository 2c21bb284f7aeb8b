#include "game/core/registry/Levels.h"

#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void Levels::Fill(Engine::Scene& scene) {
    BossLevels = &scene.FindSingle<Ringtower::Levels_BossLevels>();
    Data = &scene.FindSingle<Ringtower::LevelData>();
    Difficulty = &scene.FindSingle<Ringtower::LevelDifficulty>();
    Manager = &scene.FindSingle<Ringtower::LevelManager>();
}

}  // namespace Ringtower
