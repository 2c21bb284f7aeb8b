#pragma once
#include <cstdint>

#include "platform/engine/core/Component.h"

namespace Ringtower {

// The ring change: after a pause the next ring drops onto the tower while the tower sinks one
// ring height, then firing is allowed again.
class NextCylinderSequence : public Engine::Component {
public:
    void Activate();
    // Ends a ring change still under way (a game left from the pause menu mid-change must not
    // build a ring or move the tower of the next game).
    void Cancel();
    bool IsRunning() const { return routine_ != 0; }

private:
    Engine::Routine ChangeRoutine();
    std::uint64_t routine_ = 0;
};

}  // namespace Ringtower
