/*
 * Moves a launched ball along a straight line with a parabolic lift and returns it to the pool at
 * the end. Launch() restarts the progress, so a pooled ball can fly again.
 */
#include "game/core/gun/PaintBallFlight.h"

#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {

void PaintBallFlight::Launch(const Engine::Vector3& from, const Engine::Vector3& to, float duration) {
    from_ = from;
    to_ = to;
    duration_ = duration > 0 ? duration : 0.0001f;
    progress_ = 0;
    flying_ = true;
    transform().SetPosition(from);
}

void PaintBallFlight::Update() {
    if (!flying_) return;
    progress_ += clock().deltaTime() / duration_;
    if (progress_ >= 1) {
        flying_ = false;
        Core::Pooling->Despawn(gameObject());
        return;
    }
    Engine::Vector3 p = Engine::Vector3::Lerp(from_, to_, progress_);
    // The factor 4t(1 - t) is 0 at both ends and 1 at t = 0.5.
    p.y += arcHeight * 4 * progress_ * (1 - progress_);
    transform().SetPosition(p);
}

}  // namespace Ringtower
