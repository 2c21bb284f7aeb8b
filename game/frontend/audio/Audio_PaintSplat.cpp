/*
 * Plays the shot and hit sounds and bends their pitch with the time scale. The play methods never
 * set a pitch, so a sound starts at whatever pitch its source last received; UpdateSpeed has to
 * run again after the time scale changes.
 */
#include "game/frontend/audio/Audio_PaintSplat.h"

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {
namespace {
void SetPitch(Engine::AudioSource* source, float pitch) {
    if (source) source->pitch = pitch;
}
}  // namespace

void Audio_PaintSplat::PlayFire() {
    // Both layers of a shot start together, each at its own skip.
    if (fireSound) fireSound->PlayFrom(whooshSkip);
    if (thudSound) thudSound->PlayFrom(thudskip);
}

void Audio_PaintSplat::PlaySplat() {
    // With no splats there is no index to draw.
    if (splatSounds.empty()) return;
    Engine::AudioSource* source =
        splatSounds[static_cast<std::size_t>(random().Range(0, static_cast<int>(splatSounds.size())))];
    if (source) source->Play();
}

void Audio_PaintSplat::PlayBadHit() {
    if (badHitSound) badHitSound->Play();
}

void Audio_PaintSplat::PlayCollectGem() {
    if (gemCollectSound) gemCollectSound->Play();
}

void Audio_PaintSplat::UpdateSpeed() {
    const float pitch = clock().timeScale();
    // Only the first splat follows; the others keep their own pitch.
    if (!splatSounds.empty()) SetPitch(splatSounds.front(), pitch);
    SetPitch(fireSound, pitch);
    SetPitch(thudSound, pitch);
    SetPitch(badHitSound, pitch);
    SetPitch(gemCollectSound, pitch);
}

}  // namespace Ringtower
