#pragma once
#include <cstdint>
#include <string>

#include "platform/desktop/render/RenderDevice.h"

namespace Web {

// The render device on a canvas's WebGL context (WebGL 1, which every phone browser has): one
// program for coloured and textured triangles, the blend modes as blend functions, the clip as the
// scissor. The canvas's drawing buffer is the output; its pixels are window pixels.
class WebGlRenderDevice final : public Desktop::RenderDevice {
public:
    // `canvas` is a CSS selector; ok() says whether the context and program were made.
    explicit WebGlRenderDevice(const std::string& canvas);
    ~WebGlRenderDevice() override;
    WebGlRenderDevice(const WebGlRenderDevice&) = delete;
    WebGlRenderDevice& operator=(const WebGlRenderDevice&) = delete;

    bool ok() const { return program_ != 0; }

    Desktop::RenderTexture* CreateTexture(int width, int height, const std::uint8_t* rgba,
                                          Desktop::TextureFilter filter) override;
    void DestroyTexture(Desktop::RenderTexture* texture) override;
    int MaxTextureHeight() const override { return maxTexture_; }
    void DrawTriangles(const Desktop::RenderVertex* vertices, int count, Desktop::RenderTexture* texture,
                       Desktop::BlendMode blend) override;
    Clip GetClip() const override { return clip_; }
    void SetClip(const Clip& clip) override;
    Desktop::RenderRect OutputSize() const override;
    void Clear(Desktop::RenderColor color) override;
    void Fill(const Desktop::RenderRect& rect, Desktop::RenderColor color) override;

private:
    void ApplyScissor();

    int context_ = 0;
    unsigned program_ = 0, buffer_ = 0, white_ = 0;
    int outputSize_ = -1;
    int maxTexture_ = 0;
    Clip clip_;
};

}  // namespace Web
