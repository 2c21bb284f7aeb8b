#pragma once
#include <cstdint>

#include "game/core/powerups/SlowMoTuning.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/render/AnimationPlayer.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// Slow motion: the global time scale ramps down to slowMoTimescale and holds until the next shot,
// which ramps it back up (used up); a cancel ramps it up and gives the power-up back.
class SlowMo : public Engine::Component, public SlowMoTuning {
public:
    // Scene fields.
    Engine::AnimationPlayer* slowMoFxPlayer = nullptr;
    Engine::AnimationPlayer::ClipPtr activateClip;
    Engine::AnimationPlayer::ClipPtr deactivateClip;
    Engine::GameObject* btnActivatedObj = nullptr;

    bool Active = false;

    void Activate();
    void SpeedUp();
    void Cancel();

    // A ramp of the time scale is in progress.
    bool IsRamping() const { return ramp_ != 0; }

protected:
    void Awake() override { Active = false; }

private:
    Engine::Routine SlowDownRamp();
    Engine::Routine SpeedUpRamp();
    // Moves the time scale from where it is to target over duration of (scaled) time.
    Engine::Routine Ramp(float target, float duration, bool down);
    void StopRamp();
    void SetScale(float scale);

    std::uint64_t ramp_ = 0;
};

}  // namespace Ringtower
