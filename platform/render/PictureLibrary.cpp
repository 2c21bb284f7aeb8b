/*
 * Turns picture names into device textures, read from a file or else drawn, and keeps each under
 * its name. Get calls Make on a miss, and SetPalette drops a finished texture so that the next Get
 * draws it anew. What the drawing reveals about borders, opacity and clear margins is kept in
 * tables keyed by texture pointer, so those entries must go when the texture does. The device has
 * to outlive the library, whose destructor hands the textures back.
 */
#include "platform/render/PictureLibrary.h"

#include <algorithm>

#include <stb_image.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/render/PictureSynth.h"

namespace Render {

PictureLibrary::~PictureLibrary() {
    for (auto& [name, tex] : textures_) device_.DestroyTexture(tex);
}

RenderTexture* PictureLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(std::string(name));
    if (it != textures_.end()) return it->second;
    std::string key(name);
    RenderTexture* tex = Make(key);
    // A null result is stored too, so a failed picture is not tried again until SetPalette removes
    // its entry.
    textures_.emplace(std::move(key), tex);
    return tex;
}

void PictureLibrary::SetPalette(std::string_view name, std::vector<Engine::Color> colours) {
    std::string key(name);
    palettes_[key] = std::move(colours);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (it->second) {
            // The device may reuse the address for a later texture, which would then inherit these
            // facts. Pointers handed out earlier by Get are dead after this, so callers must ask
            // again.
            borders_.erase(it->second);
            bounds_.erase(it->second);
            opaque_.erase(it->second);
            device_.DestroyTexture(it->second);
        }
        textures_.erase(it);
    }
}

int PictureLibrary::SliceBorder(RenderTexture* texture) const {
    auto it = borders_.find(texture);
    return it == borders_.end() ? 0 : it->second;
}

bool PictureLibrary::IsOpaque(RenderTexture* texture) const {
    auto it = opaque_.find(texture);
    // A texture without an entry counts as not opaque, so it is blended rather than drawn wrongly
    // as solid.
    return it != opaque_.end() && it->second;
}

PictureLibrary::Bounds PictureLibrary::ContentBounds(RenderTexture* texture) const {
    auto it = bounds_.find(texture);
    return it == bounds_.end() ? Bounds{} : it->second;
}

PictureLibrary::Size PictureLibrary::SizeOf(RenderTexture* texture) const {
    Size s;
    if (texture) s = {texture->width, texture->height};
    return s;
}

RenderTexture* PictureLibrary::Make(const std::string& name) {
    const Engine::Picture* pic = Engine::Services::resources().GetPicture(name);
    if (pic && !pic->path.empty()) {
        int width = 0, height = 0, channels = 0;
        // The 4 makes the loader deliver four channels whatever the file holds. A picture from a
        // file returns before the scan below, so it has no border, reports as not opaque and has
        // the full bounds.
        if (stbi_uc* texels = stbi_load(pic->path.c_str(), &width, &height, &channels, 4)) {
            RenderTexture* tex = device_.CreateTexture(width, height, texels, TextureFilter::Linear);
            stbi_image_free(texels);
            if (tex) return tex;
        }
        Engine::Log::Warning("picture '" + name + "' could not be read from " + pic->path + "; drawing it instead");
    }
    auto pal = palettes_.find(name);
    // Declared out here because `picture` may refer to it for the rest of the function.
    Engine::Picture unregistered;
    unregistered.name = name;
    const Engine::Picture& picture = pic ? *pic : unregistered;
    Pixels px = PictureSynth::Make(picture, pal == palettes_.end() ? std::vector<Engine::Color>{} : pal->second);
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
    // Backdrops are soft gradients: the nearest texel looks the same and fills much faster on a
    // software renderer.
    RenderTexture* tex = device_.CreateTexture(px.width, px.height, px.rgba.data(),
                                               opaque ? TextureFilter::Nearest : TextureFilter::Linear);
    if (!tex) return nullptr;
    if (int border = PictureSynth::SliceBorder(picture.look)) borders_[tex] = border;
    opaque_[tex] = opaque;
    // A wholly clear picture leaves x1 below x0 and stores nothing, nor does one without margins;
    // both report the full square. The + 1 takes in the last texel: columns 5 to 122 of 128 give u
    // from 5/128 to 123/128.
    if (x1 >= x0 && (x0 > 0 || y0 > 0 || x1 < px.width - 1 || y1 < px.height - 1))
        bounds_[tex] = {static_cast<float>(x0) / static_cast<float>(px.width),
                        static_cast<float>(y0) / static_cast<float>(px.height),
                        static_cast<float>(x1 + 1) / static_cast<float>(px.width),
                        static_cast<float>(y1 + 1) / static_cast<float>(px.height)};
    return tex;
}

}  // namespace Render
