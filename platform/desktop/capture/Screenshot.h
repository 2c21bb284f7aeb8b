#pragma once
#include <string>

#include <SDL.h>

namespace Desktop {

// Writes what the renderer has drawn so far (before it is presented) as a PNG file.
class Screenshot {
public:
    static bool Save(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);
};

}  // namespace Desktop
