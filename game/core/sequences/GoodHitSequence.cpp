/*
 * Tests after a landing whether the ring is finished and runs its completion in two halves around
 * a pause. Counting and the stop of firing happen at once; the paint, the sound and the choice
 * between next ring and win follow, provided the same game is still running.
 */
#include "game/core/sequences/GoodHitSequence.h"

#include "game/core/gems/GemManager.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/registry/Variables.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/core/sequences/SequenceGuard.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/NextCylinder.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "game/frontend/save/PlayerStats.h"

namespace Ringtower {

void GoodHitSequence::Activate() {
    BulletManager& bullets = *Core::BulletManager;
    if (bullets.IsBulletsLeft()) return;
    // Balls still on their way belong to this ring: it completes when the last of them lands.
    if (Core::PaintGun->BallsInFlight() > 0) return;
    // A ring is counted once, whatever lands on it afterwards.
    if (completedRing_ == bullets.RingSerial()) return;
    // Marked before the routine starts, so that another landing during the pause cannot complete
    // the ring twice.
    completedRing_ = bullets.RingSerial();
    StartRoutine(RingCompleteRoutine(bullets.GameSerial()));
}

Engine::Routine GoodHitSequence::RingCompleteRoutine(std::uint64_t game) {
    LevelManager& levels = *Levels::Manager;
    // Counted ahead of the wait, so the ring stands as done even if the game ends during the pause
    // and the rest is skipped.
    levels.FloorDone();
    ++ringsCompleted_;
    Core::PlayerInput->StopFiring();
    Core::PaintGun->ShowLoadObject(false);
    co_await Engine::Seconds{Variables::NextCylinder->PauseBetweenHitAndFillColor};
    if (SequenceGuard::Stale(game)) co_return;

    Core::GemManager->Reset();
    if (Cylinder* ring = Core::CylinderManager->CurrentCylinder) ring->PaintAtEnd();
    AudioManager::CylinderEffects->PlayCylinderHighlight();
    Core::PlayerStats->AddFloorsFilled();
    // With CurrentFloor at 3 of 5 the next ring comes in; at 5 of 5 the level is won.
    if (levels.CurrentFloor < levels.TotalFloors)
        Sequences::NextCylinder->Activate();
    else
        Sequences::LevelWin->Activate();
}

}  // namespace Ringtower
