/*
 * Runs the ring change as one routine: pause, build the next ring, lower the tower while that ring
 * drops, then allow firing. The handle in routine_ is non-zero while a change is under way, which
 * lets Activate replace a running change and Cancel do nothing when idle.
 */
#include "game/core/tower/NextCylinderSequence.h"

#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Variables.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/NextCylinder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {

void NextCylinderSequence::Activate() {
    Cancel();
    routine_ = StartRoutine(ChangeRoutine());
}

void NextCylinderSequence::Cancel() {
    if (routine_ != 0) StopRoutine(routine_);
    routine_ = 0;
}

Engine::Routine NextCylinderSequence::ChangeRoutine() {
    const NextCylinder& settings = *Variables::NextCylinder;
    co_await Engine::Seconds{settings.PauseBeforeCylinderDropIn};

    CylinderManager& tower = *Core::CylinderManager;
    Core::SpinManager->SpeedUp();
    tower.NewCylinder(false);
    // The new ring is already counted here, hence the minus one: as the second ring it comes to
    // rest at 0.45 * (2 - 1) = 0.45.
    if (Cylinder* ring = tower.CurrentCylinder)
        ring->DoMoveDown(settings.TimeToMoveDown,
                         settings.CylinderYScale * static_cast<float>(tower.CylinderCount() - 1));

    Engine::Transform& root = tower.TowerRoot()->transform();
    const float startY = root.localPosition.y;
    float t = 0;
    for (;;) {
        t += clock().deltaTime() / settings.TimeToMoveDown;
        // The offset is added to the height at the start of this move, so changes add up: with the
        // defaults the root ends at -0.45 after the first and -0.9 after the second.
        root.localPosition = {0, settings.TowerMoveCurve.Evaluate(t) * settings.CylinderYScale + startY, 0};
        co_await Engine::NextFrame{};
        // Tested after the wait, so the final position lasts a frame before the gun is made ready.
        if (t >= 1) break;
    }
    Core::PaintGun->ShowLoadObject(true);
    Core::PlayerInput->StartFiring();
    routine_ = 0;
}

}  // namespace Ringtower
