/*
 * Decides between loss and recovery from the lives held before the hit. On recovery a routine
 * holds fire and spin across a timed wait. The game serial taken at the hit travels into that
 * routine, which does nothing more if it wakes in another game.
 */
#include "game/core/sequences/BadHitSequence.h"

#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/SequenceGuard.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/CylinderSection.h"

namespace Ringtower {

void BadHitSequence::Activate(CylinderSection* hitSection) {
    ++badHits_;
    Core::PaintGun->DoBadHitBounce();
    // Read before LoseLife, since this count decides the outcome: with 1 the hit is survived, with
    // 0 the level is lost.
    const int livesBefore = Core::Lives->LivesRemaining;
    Core::Lives->LoseLife();
    if (livesBefore <= 0) {
        Sequences::LevelLose->Activate(hitSection);
        return;
    }
    BulletManager& bullets = *Core::BulletManager;
    bullets.RestoreBullets(bullets.BulletsRemaining + 1);
    StartRoutine(RepaintRoutine(hitSection, bullets.GameSerial()));
}

Engine::Routine BadHitSequence::RepaintRoutine(CylinderSection* hitSection, std::uint64_t game) {
    Core::PlayerInput->StopFiring();
    Core::SpinManager->PauseSpin(true);
    co_await Engine::Seconds{timeBeforeRepaint};
    if (SequenceGuard::Stale(game)) co_return;
    LevelLoseSequence& lose = *Sequences::LevelLose;
    // A later ball may have lost the level meanwhile: then play stays stopped for the offer, and
    // the losing section keeps its bad-hit look.
    if (lose.IsWaitingForContinue()) {
        // The losing section is left alone here because LevelLoseSequence::ContinueLevel repaints
        // it.
        if (hitSection && hitSection != lose.badHitSection) hitSection->Repaint();
        co_return;
    }
    Core::PlayerInput->StartFiring();
    Core::SpinManager->PauseSpin(false);
    if (hitSection) hitSection->Repaint();
}

}  // namespace Ringtower
