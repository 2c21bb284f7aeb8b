/*
 * Looks up both tuning slots in the scene and nulls them again through one shared visitor, so a
 * slot listed in Slots is covered both ways.
 */
#include "game/core/registry/Variables.h"

#include "game/core/colours/Variables_Color.h"
#include "game/core/tower/NextCylinder.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

template <class Visit>
void Variables::Slots(Visit&& visit) {
    visit(Color);
    visit(NextCylinder);
}

void Variables::Fill(Engine::Scene& scene) {
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

void Variables::Clear() {
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
