/*
 * Binds the sequence slots to the components found in a scene and resets them on Clear, both
 * through the one list in Slots.
 */
#include "game/core/registry/Sequences.h"

#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/GoodHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

// A sequence left out of this list would keep a null slot, and PowerUpBase::Clicked, for one,
// reads LevelWin without a check.
template <class Visit>
void Sequences::Slots(Visit&& visit) {
    visit(LevelLose);
    visit(LevelStart);
    visit(LevelWin);
    visit(BadHit);
    visit(GoodHit);
    visit(NextCylinder);
}

void Sequences::Fill(Engine::Scene& scene) {
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

void Sequences::Clear() {
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
