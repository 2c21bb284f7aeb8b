#include "game/core/powerups/SlowMo.h"

#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/PowerUps.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_EffectFX.h"
#include "game/frontend/audio/Audio_Music.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {
namespace {
// Ends exactly on the target, so a ramp's loop test against the target always ends it.
float Lerp(float from, float to, float t) {
    return t >= 1 ? to : from + (to - from) * t;
}
}  // namespace

void SlowMo::StopRamp() {
    if (ramp_) StopRoutine(ramp_);
    ramp_ = 0;
}

void SlowMo::SetScale(float scale) {
    clock().SetTimeScale(scale);
    AudioManager::Music->UpdateSpeed();
}

void SlowMo::Activate() {
    if (btnActivatedObj) btnActivatedObj->SetActive(true);
    StopRamp();
    Active = true;
    SetScale(1);
    AudioManager::EffectFX->PlaySlowMoFX();
    if (slowMoFxPlayer && activateClip) slowMoFxPlayer->Play(activateClip);
    ramp_ = StartRoutine(SlowDownRamp());
}

void SlowMo::SpeedUp() {
    if (btnActivatedObj) btnActivatedObj->SetActive(false);
    StopRamp();
    if (slowMoFxPlayer && deactivateClip) slowMoFxPlayer->Play(deactivateClip);
    Active = false;
    ramp_ = StartRoutine(SpeedUpRamp());
}

void SlowMo::Cancel() {
    PowerUps::PowerUpsManager->AwardSlowMos(1);
    SpeedUp();
}

Engine::Routine SlowMo::SlowDownRamp() {
    co_await Engine::Seconds{pauseBeforeSlowdown};
    co_await Ramp(slowMoTimescale, timeToSlowDown, true);
}

Engine::Routine SlowMo::SpeedUpRamp() {
    co_await Ramp(1, timeToSpeedUp, false);
}

// A time scale of 0 is the pause menu: a ramp holds where it is until the pause ends, instead of
// reading the paused scale as its own progress.
Engine::Routine SlowMo::Ramp(float target, float duration, bool down) {
    const float start = clock().timeScale();
    double p = 0;
    for (;;) {
        const float scale = clock().timeScale();
        if (scale == 0) {
            co_await Engine::NextFrame{};
            continue;
        }
        if (down ? scale <= target : scale >= target) break;
        p += clock().deltaTime() / duration;
        SetScale(Lerp(start, target, static_cast<float>(p)));
        co_await Engine::NextFrame{};
    }
    ramp_ = 0;
}

}  // namespace Ringtower
