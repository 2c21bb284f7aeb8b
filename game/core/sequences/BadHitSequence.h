#pragma once
#include <cstdint>

#include "game/core/sequences/BadHitSequenceTuning.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

class CylinderSection;

// A bad hit: it costs a life; without an extra life the level is lost, otherwise the ball comes
// back and play stops briefly before the section shows its paint again.
class BadHitSequence : public Engine::Component, public BadHitSequenceTuning {
public:
    void Activate(CylinderSection* hitSection);
    void Activate(CylinderSection& hitSection) { Activate(&hitSection); }

    // Bad hits since the scene was made.
    std::uint64_t BadHitCount() const { return badHits_; }

private:
    Engine::Routine RepaintRoutine(CylinderSection* hitSection, std::uint64_t game);

    std::uint64_t badHits_ = 0;
};

}  // namespace Ringtower
