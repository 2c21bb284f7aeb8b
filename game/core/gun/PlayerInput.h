#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// The fire gate: taps from the play area become shots only while the sequences allow firing.
class PlayerInput : public Engine::Component {
public:
    bool canFire = false;

    void RegisterTap();
    void StartFiring() { canFire = true; }
    void StopFiring() { canFire = false; }
    bool CanFire() const { return canFire; }

protected:
    void Awake() override { canFire = false; }
};

}  // namespace Ringtower
