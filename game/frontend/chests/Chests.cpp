#include "game/frontend/chests/Chests.h"

#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void Chests::Fill(Engine::Scene& scene) {
    LevelUnlock = &scene.FindSingle<Ringtower::Chests_LevelUnlocks>();
    Manager = &scene.FindSingle<Ringtower::Chests_Manager>();
    Opening = &scene.FindSingle<Ringtower::Chests_Opening>();
}

}  // namespace Ringtower
