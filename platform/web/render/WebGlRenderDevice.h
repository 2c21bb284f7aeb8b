#pragma once
#include <cstdint>
#include <string>

#include "platform/render/RenderDevice.h"

namespace Web {

// The render device on a canvas's WebGL context (WebGL 1, which every phone browser has): one
// program for coloured and textured triangles, the blend modes as blend functions, the clip as the
// scissor. The canvas's drawing buffer is the output; its pixels are window pixels.
class WebGlRenderDevice final : public Render::RenderDevice {
public:
    // `canvas` is a CSS selector; ok() says whether the context and program were made.
    explicit WebGlRenderDevice(const std::string& canvas);
    ~WebGlRenderDevice() override;
    WebGlRenderDevice(const WebGlRenderDevice&) = delete;
    WebGlRenderDevice& operator=(const WebGlRenderDevice&) = delete;

    bool ok() const { return program_ != 0; }

    Render::RenderTexture* CreateTexture(int width, int height, const std::uint8_t* rgba,
                                         Render::TextureFilter filter) override;
    void DestroyTexture(Render::RenderTexture* texture) override;
    int MaxTextureHeight() const override { return maxTexture_; }
    void DrawTriangles(const Render::RenderVertex* vertices, int count, Render::RenderTexture* texture,
                       Render::BlendMode blend) override;
    Clip GetClip() const override { return clip_; }
    void SetClip(const Clip& clip) override;
    Render::RenderRect OutputSize() const override;
    void Clear(Render::RenderColor color) override;
    void Fill(const Render::RenderRect& rect, Render::RenderColor color) override;

private:
    void ApplyScissor();

    int context_ = 0;
    unsigned program_ = 0, buffer_ = 0, white_ = 0;
    int outputSize_ = -1;
    int maxTexture_ = 0;
    Clip clip_;
};

}  // namespace Web
