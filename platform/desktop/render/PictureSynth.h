#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Desktop {

// RGBA pixels, row by row from the top, 4 bytes per pixel.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The game's pictures, drawn by code from their names: backgrounds ("backgrounds/ocean"),
// shop icons of the skins ("shop/scheme_ocean"), and symbols named by a word they contain
// (gem, star, lock, tick, chest, heart, circle, ring, pause, play, clock, bolt, arrow, glow,
// fog/gradient, ...). Symbols are white on transparent so that an image's colour tints them;
// backgrounds and skin icons carry colours of their own. An unknown name gives a rounded panel.
class PictureSynth {
public:
    // Colours to draw a name with (a skin's key colours); none: colours chosen from the name.
    static Pixels Make(std::string_view name, const std::vector<Engine::Color>& palette = {});
    // Texels at each edge of a picture that must not stretch (rounded panels keep their corners
    // on any size of element); 0 for pictures that stretch whole.
    static int SliceBorder(std::string_view name);
    static std::uint32_t Hash(std::string_view text);
};

}  // namespace Desktop
