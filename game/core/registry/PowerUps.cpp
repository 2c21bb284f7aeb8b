#include "game/core/registry/PowerUps.h"

#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/RapidFire.h"
#include "game/core/powerups/SlowMo.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void PowerUps::Fill(Engine::Scene& scene) {
    PowerUpsManager = &scene.FindSingle<Ringtower::PowerUpsManager>();
    RapidFire = &scene.FindSingle<Ringtower::RapidFire>();
    SlowMo = &scene.FindSingle<Ringtower::SlowMo>();
}

}  // namespace Ringtower
