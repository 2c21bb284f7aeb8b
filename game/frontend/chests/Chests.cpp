/*
 * Points the static chest slots at the scene's components and resets them to null, walking them
 * through one visitor.
 */
#include "game/frontend/chests/Chests.h"

#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

// A slot missing from this list would be neither filled nor cleared.
template <class Visit>
void Chests::Slots(Visit&& visit) {
    visit(LevelUnlock);
    visit(Manager);
    visit(Opening);
}

void Chests::Fill(Engine::Scene& scene) {
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

void Chests::Clear() {
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
