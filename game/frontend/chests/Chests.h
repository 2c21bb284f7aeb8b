#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

class Chests_LevelUnlocks;
class Chests_Manager;
class Chests_Opening;

// Static slots for the chest parts, filled in this order when the scene is created.
class Chests : public Engine::Registry {
public:
    static inline class Chests_LevelUnlocks* LevelUnlock = nullptr;
    static inline class Chests_Manager* Manager = nullptr;
    static inline class Chests_Opening* Opening = nullptr;

    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
