#pragma once
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/services/PictureLook.h"

namespace Engine {

// A picture known by name: where the drawing side finds it and, when known, its size in pixels;
// for a picture the drawing side makes itself, what it looks like.
struct Picture {
    std::string name;
    std::string path;  // file the desktop layer loads; empty for pictures it makes itself
    int width = 0;
    int height = 0;
    PictureLook look = PictureLook::Panel;
    // Colours of its own where the look takes them (a background's top and bottom); none: a hue
    // drawn from the name.
    std::vector<Color> colours;
};

}  // namespace Engine
