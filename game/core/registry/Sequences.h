#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

class LevelLoseSequence;
class LevelStartSequence;
class LevelWinSequence;
class BadHitSequence;
class GoodHitSequence;
class NextCylinderSequence;

// Static slots for the staged sequences, filled in this order when the scene is created.
class Sequences : public Engine::Registry {
public:
    static inline class LevelLoseSequence* LevelLose = nullptr;
    static inline class LevelStartSequence* LevelStart = nullptr;
    static inline class LevelWinSequence* LevelWin = nullptr;
    static inline class BadHitSequence* BadHit = nullptr;
    static inline class GoodHitSequence* GoodHit = nullptr;
    static inline class NextCylinderSequence* NextCylinder = nullptr;

    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
