#pragma once
#include <cstdint>

namespace Ringtower {

// A staged step that resumes after its game has ended (the pause menu's restart or back during a
// wait) must not act on the next game or on the front end.
class SequenceGuard {
public:
    // True when the game that began the step is over.
    static bool Stale(std::uint64_t gameSerial);
};

}  // namespace Ringtower
