#pragma once
#include <cstdint>

namespace Engine {

// The motion the drawing side gives a clip that carries no curves of its own, set by whoever
// makes the clip (never guessed from its name). None: the clip moves nothing.
enum class MotionLook : std::uint8_t {
    None,
    CameraShake,      // a quick decaying jitter
    CameraShakeHard,  // the same, stronger (a bad hit)
    Wobble,           // wobble, rest, wobble (a chest that wants to be opened)
    FlyUp,            // rises, grows, turns and fades (a gem collected)
    ShrinkAway,       // pops, then shrinks away and fades (a life lost)
    Squash,           // a squash and a rebound (paint landing)
    GrowIn,           // grows to full size (a fill)
    KnockBack,        // knocked back off the ring, fading (a ball bouncing off)
    Spin,             // turns about its vertical axis and bobs, for as long as it plays
    RiseIn,           // rises and turns into place (an entrance)
    Pulse,            // beats in size and brightness
    Pop,              // grows past its size and settles (a pop-up appearing)
};

}  // namespace Engine
