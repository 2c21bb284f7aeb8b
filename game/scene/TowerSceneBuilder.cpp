#include "game/scene/TowerSceneBuilder.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/NextCylinder.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void TowerSceneBuilder::Build(SceneContext& ctx) {
    ctx.managers->AddComponent<LevelManager>();  // placeholder
    ctx.managers->AddComponent<LevelDifficulty>();  // placeholder
    ctx.managers->AddComponent<LevelData>();  // placeholder
    ctx.managers->AddComponent<Levels_BossLevels>();  // placeholder
    ctx.managers->AddComponent<CylinderManager>();  // placeholder
    ctx.managers->AddComponent<NextCylinderSequence>();  // placeholder
    ctx.managers->AddComponent<NextCylinder>();  // placeholder
    ctx.managers->AddComponent<SpinManager>();  // placeholder
    ctx.managers->AddComponent<ColorManager>();  // placeholder
    ctx.managers->AddComponent<Variables_Color>();  // placeholder
}

}  // namespace Ringtower
