#include "game/core/registry/Sequences.h"

#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/GoodHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void Sequences::Fill(Engine::Scene& scene) {
    LevelLose = &scene.FindSingle<Ringtower::LevelLoseSequence>();
    LevelStart = &scene.FindSingle<Ringtower::LevelStartSequence>();
    LevelWin = &scene.FindSingle<Ringtower::LevelWinSequence>();
    BadHit = &scene.FindSingle<Ringtower::BadHitSequence>();
    GoodHit = &scene.FindSingle<Ringtower::GoodHitSequence>();
    NextCylinder = &scene.FindSingle<Ringtower::NextCylinderSequence>();
}

}  // namespace Ringtower
