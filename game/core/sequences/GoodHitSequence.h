#pragma once
#include <cstdint>

#include "platform/engine/core/Component.h"

namespace Ringtower {

// A good hit: when it leaves the ring no ball (none left and none in flight), the ring is
// complete and either the next ring comes in or the level is won.
class GoodHitSequence : public Engine::Component {
public:
    void Activate();

    // Rings completed since the scene was made.
    std::uint64_t RingsCompleted() const { return ringsCompleted_; }

private:
    Engine::Routine RingCompleteRoutine(std::uint64_t game);

    std::uint64_t completedRing_ = 0;  // ring serial of the last ring completed
    std::uint64_t ringsCompleted_ = 0;
};

}  // namespace Ringtower
