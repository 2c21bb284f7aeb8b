/*
 * Counts an object's remaining time down once per frame, then returns it to the pool or destroys
 * it. Each enabling refills the time, so a reused copy gets its full life again.
 */
#include "game/core/pool/DestoryDespawnTimer.h"

#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void DestoryDespawnTimer::OnEnable() {
    timeLeft = timeToLive;
    StartRoutine(LifeRoutine());
}

Engine::Routine DestoryDespawnTimer::LifeRoutine() {
    // With 2 seconds to live and frames of 0.5 the loop waits four times; a timeToLive of 0 or
    // less skips it and ends the object without waiting.
    while (timeLeft > 0) {
        timeLeft -= clock().deltaTime();
        co_await Engine::NextFrame{};
    }
    if (willDespawn)
        Core::Pooling->Despawn(gameObject());
    else
        scene().Destroy(gameObject());
}

}  // namespace Ringtower
