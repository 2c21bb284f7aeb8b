/*
 * Looks up the level components of a scene for the static slots, and nulls the slots on Clear.
 */
#include "game/core/registry/Levels.h"

#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

template <class Visit>
void Levels::Slots(Visit&& visit) {
    visit(BossLevels);
    visit(Data);
    visit(Difficulty);
    visit(Manager);
}

void Levels::Fill(Engine::Scene& scene) {
    // The slot's type, not its name, decides what is searched for: Data finds a LevelData, Manager
    // a LevelManager.
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

void Levels::Clear() {
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
