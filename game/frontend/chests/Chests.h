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
};

}  // namespace Ringtower
