#pragma once
#include <cstdint>

#include "game/core/sequences/LevelLoseSequenceTuning.h"
#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

class CylinderSection;

// The level lost: play stops and, after a pause, the continue offer opens. A continue picks up
// the same ring with its painted sections and the losing ball given back.
class LevelLoseSequence : public Engine::Component, public LevelLoseSequenceTuning {
public:
    // Scene fields.
    Engine::GameObject* loseScreenObject = nullptr;

    CylinderSection* badHitSection = nullptr;
    int bulletstoContinueWith = 0;

    void Activate(CylinderSection* hitSection);
    void Activate(CylinderSection& hitSection) { Activate(&hitSection); }
    void ContinueLevel();

    // Between the losing hit and a continue (or the end of that game).
    bool IsWaitingForContinue() const;
    // The continue offer has been put up for the loss in progress.
    bool IsOfferShown() const { return IsWaitingForContinue() && offerShown_; }
    // A ball that was still in flight at the loss: it is given back with the continue.
    void RefundBall() { ++bulletstoContinueWith; }

    // Levels lost and continues made since the scene was made.
    std::uint64_t LossCount() const { return losses_; }
    std::uint64_t ContinueCount() const { return continues_; }

protected:
    void Awake() override;

private:
    Engine::Routine LoseRoutine(std::uint64_t game);

    bool waiting_ = false;
    bool offerShown_ = false;
    std::uint64_t lostGame_ = 0;
    std::uint64_t losses_ = 0;
    std::uint64_t continues_ = 0;
};

}  // namespace Ringtower
