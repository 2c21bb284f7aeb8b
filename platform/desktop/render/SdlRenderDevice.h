#pragma once
#include <SDL.h>

#include "platform/render/RenderDevice.h"

namespace Desktop {

// The render device on an SDL_Renderer (the desktop window, the tests' software targets).
class SdlRenderDevice : public Render::RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

    Render::RenderTexture* CreateTexture(int width, int height, const std::uint8_t* rgba,
                                         Render::TextureFilter filter) override;
    void DestroyTexture(Render::RenderTexture* texture) override;
    int MaxTextureHeight() const override;
    void DrawTriangles(const Render::RenderVertex* vertices, int count, Render::RenderTexture* texture,
                       Render::BlendMode blend) override;
    Clip GetClip() const override;
    void SetClip(const Clip& clip) override;
    Render::RenderRect OutputSize() const override;
    void Clear(Render::RenderColor color) override;
    void Fill(const Render::RenderRect& rect, Render::RenderColor color) override;

    // The SDL texture behind one of this device's textures (tests read it back).
    static SDL_Texture* Native(Render::RenderTexture* texture);
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
};

}  // namespace Desktop
