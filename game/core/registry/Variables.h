#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

class Variables_Color;
class NextCylinder;

// Static slots for the tuning holders, filled in this order when the scene is created.
class Variables : public Engine::Registry {
public:
    static inline class Variables_Color* Color = nullptr;
    static inline class NextCylinder* NextCylinder = nullptr;

    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
