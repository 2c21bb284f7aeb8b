#pragma once
#include <SDL.h>

#include <string>

namespace Desktop {

// Writes what the renderer has drawn so far (before it is presented) as a PNG file.
class Screenshot {
public:
    static bool Save(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);
};

}  // namespace Desktop
