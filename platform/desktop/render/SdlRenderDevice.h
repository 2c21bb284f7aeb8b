#pragma once
#include <SDL.h>

#include "platform/desktop/render/RenderDevice.h"

namespace Desktop {

// The render device on an SDL_Renderer (the desktop window, the tests' software targets).
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

    RenderTexture* CreateTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) override;
    void DestroyTexture(RenderTexture* texture) override;
    int MaxTextureHeight() const override;
    void DrawTriangles(const RenderVertex* vertices, int count, RenderTexture* texture, BlendMode blend) override;
    Clip GetClip() const override;
    void SetClip(const Clip& clip) override;
    RenderRect OutputSize() const override;
    void Clear(RenderColor color) override;
    void Fill(const RenderRect& rect, RenderColor color) override;

    // The SDL texture behind one of this device's textures (tests read it back).
    static SDL_Texture* Native(RenderTexture* texture);
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
};

}  // namespace Desktop
