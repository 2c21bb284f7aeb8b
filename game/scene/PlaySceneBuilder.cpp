#include "game/scene/PlaySceneBuilder.h"

#include "game/core/gems/GemManager.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/lives/Lives.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/RapidFire.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/scoring/Scoring.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/GoodHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void PlaySceneBuilder::Build(SceneContext& ctx) {
    ctx.managers->AddComponent<PaintGun>();  // placeholder
    ctx.managers->AddComponent<PlayerInput>();  // placeholder
    ctx.managers->AddComponent<BulletManager>();  // placeholder
    ctx.managers->AddComponent<LevelStartSequence>();  // placeholder
    ctx.managers->AddComponent<LevelWinSequence>();  // placeholder
    ctx.managers->AddComponent<LevelLoseSequence>();  // placeholder
    ctx.managers->AddComponent<GoodHitSequence>();  // placeholder
    ctx.managers->AddComponent<BadHitSequence>();  // placeholder
    ctx.managers->AddComponent<GemManager>();  // placeholder
    ctx.managers->AddComponent<Lives>();  // placeholder
    ctx.managers->AddComponent<Scoring>();  // placeholder
    ctx.managers->AddComponent<PowerUpsManager>();  // placeholder
    ctx.managers->AddComponent<RapidFire>();  // placeholder
    ctx.managers->AddComponent<SlowMo>();  // placeholder
}

}  // namespace Ringtower
