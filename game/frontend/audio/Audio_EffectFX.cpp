/*
 * Plays the slow-motion start sound, or nothing when no source is set.
 */
#include "game/frontend/audio/Audio_EffectFX.h"

#include "platform/engine/audio/AudioSource.h"

namespace Ringtower {

void Audio_EffectFX::PlaySlowMoFX() {
    if (slowMoActivate) slowMoActivate->Play();
}

}  // namespace Ringtower
