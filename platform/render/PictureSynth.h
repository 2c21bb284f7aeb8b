#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/services/Picture.h"
#include "platform/render/Pixels.h"

namespace Render {

// The game's pictures, drawn by code from the look their registration gives them (backgrounds,
// skin icons, a fog, a glow and symbols such as gem, star, lock, tick, chest, heart; see
// Engine::PictureLook). Symbols are white on transparent so that an image's colour tints them;
// backgrounds and skin icons carry colours of their own. The name only seeds what varies between
// pictures of one look; a picture nobody registered is a rounded panel.
class PictureSynth {
public:
    // Colours to draw with (a skin's key colours); none: the picture's own or ones from its name.
    static Pixels Make(const Engine::Picture& picture, const std::vector<Engine::Color>& palette = {});
    // Texels at each edge of a picture that must not stretch (rounded panels keep their corners
    // on any size of element); 0 for pictures that stretch whole.
    static int SliceBorder(Engine::PictureLook look);
    static std::uint32_t Hash(std::string_view text);
};

}  // namespace Render
