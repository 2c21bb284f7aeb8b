#pragma once
#include <string>

namespace Engine {

// A picture known by name: where the drawing side finds it and, when known, its size in pixels.
struct Picture {
    std::string name;
    std::string path;  // file the desktop layer loads; empty for pictures it makes itself
    int width = 0;
    int height = 0;
};

}  // namespace Engine
