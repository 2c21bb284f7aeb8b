/*
 * Switches slow motion by its current state. The cancelling press costs nothing, because
 * PowerUpBase::Clicked takes no power-up while one is active; Cancel then returns the one spent,
 * so 3 goes to 2 and back to 3.
 */
#include "game/core/powerups/Btn_SlowMo.h"

#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/PowerUps.h"
#include "platform/engine/log/Log.h"

namespace Ringtower {

void Btn_SlowMo::PowerUpClicked() {
    SlowMo& slowMo = *PowerUps::SlowMo;
    Engine::Log::Debug(slowMo.Active ? "SlowMo is True" : "SlowMo is False");
    if (slowMo.Active)
        slowMo.Cancel();
    else
        slowMo.Activate();
}

}  // namespace Ringtower
