#pragma once
#include <cstdint>

namespace Engine {

// The sound the desktop layer makes for a clip without samples, set by whoever makes the clip
// (never guessed from its name).
enum class SoundLook : std::uint8_t {
    Tone,       // a short soft tone
    Music,      // the music loop
    Splat,      // paint landing; a clip's variant changes its pitch
    Whoosh,     // the shot
    Thud,       // the ball reaching the ring
    BadHit,     // a painted section hit
    Gem,        // a gem collected
    Highlight,  // the ring in play lighting up
    Impact,     // the new ring landing
    Sparkle,    // the level-complete sparkle
    Fanfare,    // the level-complete fanfare
    Button,     // a button's change
    SlowMo,     // the slow-motion sweep
};

}  // namespace Engine
