/*
 * Turns picture names into SDL textures and remembers facts about them for whoever draws them. Get
 * answers from textures_ and calls Make on a miss; Make tries the picture's file, then falls back
 * to synthesised pixels, whose border, opacity and content bounds it records by texture pointer.
 * SetPalette stores colours and drops the cached texture, so the next Get draws it again. The
 * queries give defaults for textures without an entry, which includes those loaded from files.
 */
#include "platform/desktop/render/PictureLibrary.h"

#include <algorithm>

#include <SDL_image.h>

#include "platform/desktop/render/PictureSynth.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace Desktop {

// The library must be destroyed before its renderer, because SDL frees a renderer's textures along
// with it.
PictureLibrary::~PictureLibrary() {
    for (auto& [name, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
}

SDL_Texture* PictureLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(std::string(name));
    if (it != textures_.end()) return it->second;
    std::string key(name);
    SDL_Texture* tex = Make(key);
    // A null result is stored as well, so a picture that failed is not tried again until
    // SetPalette drops its entry.
    textures_.emplace(std::move(key), tex);
    return tex;
}

// Pointers that Get returned earlier for this name are dead after this call, so callers must ask
// again.
void PictureLibrary::SetPalette(std::string_view name, std::vector<Engine::Color> colours) {
    std::string key(name);
    palettes_[key] = std::move(colours);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (it->second) {
            // The side tables are keyed by address, and a later texture may be given the same one;
            // a leftover entry would then describe the wrong picture.
            borders_.erase(it->second);
            bounds_.erase(it->second);
            opaque_.erase(it->second);
            SDL_DestroyTexture(it->second);
        }
        textures_.erase(it);
    }
}

int PictureLibrary::SliceBorder(SDL_Texture* texture) const {
    auto it = borders_.find(texture);
    return it == borders_.end() ? 0 : it->second;
}

// False also means unknown, so a texture loaded from a file is treated as needing blending.
bool PictureLibrary::IsOpaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

PictureLibrary::Bounds PictureLibrary::ContentBounds(SDL_Texture* texture) const {
    auto it = bounds_.find(texture);
    return it == bounds_.end() ? Bounds{} : it->second;
}

PictureLibrary::Size PictureLibrary::SizeOf(SDL_Texture* texture) const {
    Size s;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &s.width, &s.height);
    return s;
}

SDL_Texture* PictureLibrary::Make(const std::string& name) {
    const Engine::Picture* pic = Engine::Services::resources().GetPicture(name);
    if (pic && !pic->path.empty()) {
        // A file picture returns early and ignores any palette. If reading it or making the
        // texture fails, control goes on to the synthesised version.
        if (SDL_Surface* s = IMG_Load(pic->path.c_str())) {
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (tex) return tex;
        }
        Engine::Log::Warning("picture '" + name + "' could not be read from " + pic->path + "; drawing it instead");
    }
    auto pal = palettes_.find(name);
    Engine::Picture unregistered;
    unregistered.name = name;
    const Engine::Picture& picture = pic ? *pic : unregistered;
    Pixels px = PictureSynth::Make(picture, pal == palettes_.end() ? std::vector<Engine::Color>{} : pal->second);
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!tex) return nullptr;
    // The pitch is in bytes: rows are packed without padding, four bytes to a texel.
    SDL_UpdateTexture(tex, nullptr, px.rgba.data(), px.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (int border = PictureSynth::SliceBorder(picture.look)) borders_[tex] = border;
    // Where the picture has anything to show, so clear margins are never drawn.
    int x0 = px.width, y0 = px.height, x1 = -1, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            std::uint8_t a = px.at(x, y)[3];
            if (a != 255) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    opaque_[tex] = opaque;
    // Backdrops are soft gradients: the nearest texel looks the same and fills much faster on a
    // software renderer.
    if (opaque) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    // A wholly clear picture leaves x1 at -1 and gets no entry, so ContentBounds reports the full
    // square. The + 1 takes in the last texel's far edge: columns 6 to 121 of 128 give u from
    // 6/128 to 122/128.
    if (x1 >= x0 && (x0 > 0 || y0 > 0 || x1 < px.width - 1 || y1 < px.height - 1))
        bounds_[tex] = {static_cast<float>(x0) / static_cast<float>(px.width),
                        static_cast<float>(y0) / static_cast<float>(px.height),
                        static_cast<float>(x1 + 1) / static_cast<float>(px.width),
                        static_cast<float>(y1 + 1) / static_cast<float>(px.height)};
    return tex;
}

}  // namespace Desktop
