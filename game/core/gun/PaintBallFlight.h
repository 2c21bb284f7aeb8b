#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace Ringtower {

// The paint ball on its way from the gun to the ring, for the eye only: where it lands is
// decided by the gun when the travel time is up. Pooled; it parks itself on arrival.
class PaintBallFlight : public Engine::Component {
public:
    // Height of the flight's arc at its middle, in world units.
    float arcHeight = 0.2f;

    void Launch(const Engine::Vector3& from, const Engine::Vector3& to, float duration);
    bool flying() const { return flying_; }

protected:
    void Update() override;

private:
    Engine::Vector3 from_, to_;
    float duration_ = 0.25f;
    float progress_ = 0;
    bool flying_ = false;
};

}  // namespace Ringtower
