#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

class PowerUpsManager;
class RapidFire;
class SlowMo;

// Static slots for the power-ups, filled in this order when the scene is created.
class PowerUps : public Engine::Registry {
public:
    static inline class PowerUpsManager* PowerUpsManager = nullptr;
    static inline class RapidFire* RapidFire = nullptr;
    static inline class SlowMo* SlowMo = nullptr;

    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
