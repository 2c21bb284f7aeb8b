#include "platform/desktop/render/SdlRenderDevice.h"

#include <cstddef>
#include <new>

namespace Desktop {
namespace {

struct SdlTexture : Render::RenderTexture {
    SDL_Texture* texture = nullptr;
};

// The device's vertices are SDL's, member for member.
static_assert(sizeof(Render::RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Render::RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Render::RenderVertex, texCoord) == offsetof(SDL_Vertex, tex_coord));

SDL_BlendMode ToSdl(Render::BlendMode blend) {
    switch (blend) {
        case Render::BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case Render::BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case Render::BlendMode::Blend:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

Render::RenderTexture* SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                                      Render::TextureFilter filter) {
    SDL_Texture* native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!native) return nullptr;
    SDL_UpdateTexture(native, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    if (filter == Render::TextureFilter::Nearest) SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
    auto* texture = new (std::nothrow) SdlTexture;
    if (!texture) {
        SDL_DestroyTexture(native);
        return nullptr;
    }
    texture->width = width;
    texture->height = height;
    texture->texture = native;
    return texture;
}

void SdlRenderDevice::DestroyTexture(Render::RenderTexture* texture) {
    if (!texture) return;
    auto* own = static_cast<SdlTexture*>(texture);
    SDL_DestroyTexture(own->texture);
    delete own;
}

SDL_Texture* SdlRenderDevice::Native(Render::RenderTexture* texture) {
    return texture ? static_cast<SdlTexture*>(texture)->texture : nullptr;
}

int SdlRenderDevice::MaxTextureHeight() const {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.max_texture_height;
    return 0;
}

void SdlRenderDevice::DrawTriangles(const Render::RenderVertex* vertices, int count, Render::RenderTexture* texture,
                                    Render::BlendMode blend) {
    SDL_Texture* native = Native(texture);
    if (native)
        SDL_SetTextureBlendMode(native, ToSdl(blend));
    else
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(vertices), count, nullptr, 0);
}

Render::RenderDevice::Clip SdlRenderDevice::GetClip() const {
    Clip clip;
    clip.enabled = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clip.enabled) {
        SDL_Rect r;
        SDL_RenderGetClipRect(renderer_, &r);
        clip.rect = {r.x, r.y, r.w, r.h};
    }
    return clip;
}

void SdlRenderDevice::SetClip(const Clip& clip) {
    const SDL_Rect r{clip.rect.x, clip.rect.y, clip.rect.w, clip.rect.h};
    SDL_RenderSetClipRect(renderer_, clip.enabled ? &r : nullptr);
}

Render::RenderRect SdlRenderDevice::OutputSize() const {
    Render::RenderRect size;
    SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
}

void SdlRenderDevice::Clear(Render::RenderColor color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::Fill(const Render::RenderRect& rect, Render::RenderColor color) {
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &r);
}

}  // namespace Desktop
