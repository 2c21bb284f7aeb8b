/*
 * Reads the renderer's current output back into a temporary surface, sets its alpha to opaque and
 * writes it as a PNG, with SDL's error text for a step that fails.
 */
#include "platform/desktop/capture/Screenshot.h"

#include <SDL_image.h>

namespace Desktop {

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // The window has no see-through parts: keep the PNG opaque.
        auto* px = static_cast<Uint8*>(s->pixels);
        // Rows are stepped by pitch, since a surface may pad them; alpha is byte 3 of an RGBA32
        // pixel on any byte order.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * s->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace Desktop
