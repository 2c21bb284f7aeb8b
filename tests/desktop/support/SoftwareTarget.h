#pragma once
#include <SDL.h>

namespace DesktopTest {

// The CJK font the window draws its labels with (Debian package fonts-wqy-microhei).
inline constexpr const char* kLabelFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A surface with SDL's software renderer drawing into it, for tests that make and read textures
// without a window. Both go with it, also when a test stops early.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height, Uint32 format)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~SoftwareTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

}  // namespace DesktopTest
