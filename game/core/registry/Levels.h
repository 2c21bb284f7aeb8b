#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

class Levels_BossLevels;
class LevelData;
class LevelDifficulty;
class LevelManager;

// Static slots for the level parts, filled in this order when the scene is created.
class Levels : public Engine::Registry {
public:
    static inline class Levels_BossLevels* BossLevels = nullptr;
    static inline class LevelData* Data = nullptr;
    static inline class LevelDifficulty* Difficulty = nullptr;
    static inline class LevelManager* Manager = nullptr;

    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
