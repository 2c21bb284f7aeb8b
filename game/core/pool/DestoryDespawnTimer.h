#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Life timer of a short-lived effect: after timeToLive seconds of scaled time from each enabling,
// the object goes back to its pool (willDespawn) or is destroyed.
class DestoryDespawnTimer : public Engine::Component {
public:
    bool willDespawn = true;
    float timeToLive = 5.0f;
    float timeLeft = 0.0f;

protected:
    void OnEnable() override;

private:
    Engine::Routine LifeRoutine();
};

}  // namespace Ringtower
