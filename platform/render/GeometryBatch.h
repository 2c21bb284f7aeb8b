#pragma once
#include <vector>

#include "platform/render/RenderDevice.h"

namespace Render {

// Triangles handed to the render device in as few calls as their pictures and blend modes allow, in the
// order they were added.
class GeometryBatch {
public:
    explicit GeometryBatch(RenderDevice& device) : device_(device) { vertices_.reserve(1 << 15); }

    void Triangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, RenderTexture* texture = nullptr,
                  BlendMode blend = BlendMode::Blend);
    // Axis-aligned rectangle in window pixels with uv 0..1 (or the given uv rectangle).
    void Rect(float x, float y, float w, float h, RenderColor color, RenderTexture* texture = nullptr,
              BlendMode blend = BlendMode::Blend, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void Flush();
    // Triangles reaching further than a margin beyond this area are cut to it first: huge
    // coordinates (a backdrop far larger than the view) overflow some renderers.
    void SetBounds(float width, float height) {
        width_ = width;
        height_ = height;
    }
    // The device's scissor (window pixels), as a drawing pass found it and puts it back.
    using Clip = RenderDevice::Clip;
    // Flushes, then reads the device's scissor (another pass may have set it) as the current one.
    Clip SyncClip();
    // Scissor for the triangles added from now on; a change flushes what was added before.
    void SetClip(const Clip& clip);
    const Clip& clip() const { return clip_; }
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    RenderDevice& device_;
    std::vector<RenderVertex> vertices_;
    RenderTexture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Blend;
    int drawCalls_ = 0;
    float width_ = 1 << 14, height_ = 1 << 14;
    std::vector<RenderVertex> clipA_, clipB_;
    Clip clip_;
};

}  // namespace Render
