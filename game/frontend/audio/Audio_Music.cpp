/*
 * Ties the music's pitch to the clock's time scale and passes the same update on to the shot and
 * hit sounds.
 */
#include "game/frontend/audio/Audio_Music.h"

#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {

void Audio_Music::Start() {
    if (musicSource) vol = musicSource->volume;
}

// Needs AudioManager's slots to be filled first. At a time scale of 0.5 the pitch becomes 0.5.
void Audio_Music::UpdateSpeed() {
    AudioManager::PaintSplat->UpdateSpeed();
    if (musicSource) musicSource->pitch = clock().timeScale();
}

}  // namespace Ringtower
