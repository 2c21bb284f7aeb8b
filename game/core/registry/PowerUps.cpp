/*
 * Binds the power-up slots to their scene components; button code dereferences them unchecked, so
 * Fill must come before the first click.
 */
#include "game/core/registry/PowerUps.h"

#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/RapidFire.h"
#include "game/core/powerups/SlowMo.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

template <class Visit>
void PowerUps::Slots(Visit&& visit) {
    visit(PowerUpsManager);
    visit(RapidFire);
    visit(SlowMo);
}

void PowerUps::Fill(Engine::Scene& scene) {
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

void PowerUps::Clear() {
    // Resets the slots by reference, leaving the components alone.
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
