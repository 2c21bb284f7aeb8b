#pragma once
#include <cstdint>

namespace Render {

// What the render code needs of a graphics API, and nothing more: textures from RGBA texels,
// coloured and textured triangles in window pixels with a blend mode, a scissor rectangle and
// solid fills. SdlRenderDevice serves it with SDL_Renderer; a browser serves it with WebGL.
struct RenderPoint {
    float x = 0, y = 0;
};
struct RenderColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
struct RenderVertex {
    RenderPoint position;
    RenderColor color;
    RenderPoint texCoord;  // 0..1, v down
};
struct RenderRect {
    int x = 0, y = 0, w = 0, h = 0;
};
enum class BlendMode : std::uint8_t {
    None,   // the source replaces the target
    Blend,  // source over target by the source's alpha
    Add,    // source times its alpha added to the target
};
enum class TextureFilter : std::uint8_t { Linear, Nearest };

// A texture a device made; its size is all the render code reads of it.
struct RenderTexture {
    int width = 0, height = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // A texture of width × height texels, RGBA bytes in rows from the top (straight alpha);
    // null when the device cannot make it (too large, out of memory).
    virtual RenderTexture* CreateTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) = 0;
    virtual void DestroyTexture(RenderTexture* texture) = 0;
    // The tallest texture the device takes (0: no known limit).
    virtual int MaxTextureHeight() const = 0;

    // Triangles (three vertices each), textured when `texture` is set, inside the clip.
    virtual void DrawTriangles(const RenderVertex* vertices, int count, RenderTexture* texture, BlendMode blend) = 0;
    // The scissor in window pixels; `enabled` false: the whole output.
    struct Clip {
        RenderRect rect;
        bool enabled = false;
    };
    virtual Clip GetClip() const = 0;
    virtual void SetClip(const Clip& clip) = 0;
    // The output's size in pixels.
    virtual RenderRect OutputSize() const = 0;
    // The whole output in one colour, whatever the clip.
    virtual void Clear(RenderColor color) = 0;
    // A rectangle in one colour, replacing what is there (no blending).
    virtual void Fill(const RenderRect& rect, RenderColor color) = 0;
};

}  // namespace Render
