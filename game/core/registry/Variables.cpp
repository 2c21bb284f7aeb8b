#include "game/core/registry/Variables.h"

#include "game/core/colours/Variables_Color.h"
#include "game/core/tower/NextCylinder.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void Variables::Fill(Engine::Scene& scene) {
    Color = &scene.FindSingle<Ringtower::Variables_Color>();
    NextCylinder = &scene.FindSingle<Ringtower::NextCylinder>();
}

}  // namespace Ringtower
