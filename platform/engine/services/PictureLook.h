#pragma once
#include <cstdint>

namespace Engine {

// What the desktop layer draws for a picture that has no file, set by whoever registers the
// picture (never guessed from its name). Symbols are white on transparent, so an image's colour
// tints them; backgrounds and skin icons carry colours of their own.
enum class PictureLook : std::uint8_t {
    Panel,        // a rounded panel whose corners keep their size on any element
    Background,   // a full-screen gradient with soft light spots
    SkinIcon,     // a skin's key colours in a disc
    Fog,          // white thickening towards the bottom edge
    Glow,         // a soft round glow
    Fill,         // a plain full square
    Hand,         // a pointing hand
    EmptyCircle,  // a thick circle outline
    Plus,         // a disc with a plus cut out
    Gem,
    Star,
    Clock,
    Lock,
    Tick,
    Chest,
    Heart,
    Pause,
    Play,
    Bolt,
    Arrow,
    Home,
    Bag,
    Chart,
    Note,
    Ring,    // a thin circle outline
    Circle,  // a full disc
    Splat,
    Cross,
    Minus,   // a disc with a minus cut out
    Bubble,  // a speech bubble
    People,  // two heads and shoulders
};

}  // namespace Engine
