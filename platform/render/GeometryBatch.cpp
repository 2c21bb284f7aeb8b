/*
 * Collects triangles and sends them to the device in one call for as long as texture, blend mode
 * and scissor stay the same. Triangle is the way in, and Rect goes through it too; Flush empties
 * the queue. Whatever changes the state must flush first, because queued vertices are drawn with
 * the state current at that moment. Callers also need a Flush after their last triangle.
 */
#include "platform/render/GeometryBatch.h"

#include <cstdint>

namespace Render {

namespace {

// Triangles wholly within this many pixels around the bounds skip the clipping.
constexpr float kMargin = 64;

RenderVertex Lerp(const RenderVertex& a, const RenderVertex& b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t +
                                         0.5f);
    };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        {a.texCoord.x + (b.texCoord.x - a.texCoord.x) * t, a.texCoord.y + (b.texCoord.y - a.texCoord.y) * t}};
}

// Keeps the part of a polygon on the inner side of one edge (axis 0: x, 1: y; keep below or
// above `limit`).
void ClipEdge(const std::vector<RenderVertex>& in, std::vector<RenderVertex>& out, int axis, float limit,
              bool keepBelow) {
    // `out` is emptied first, so it must not be the same vector as `in`.
    out.clear();
    auto value = [axis](const RenderVertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const RenderVertex& v) { return keepBelow ? value(v) <= limit : value(v) >= limit; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const RenderVertex& p = in[i];
        const RenderVertex& q = in[(i + 1) % in.size()];
        bool ip = inside(p), iq = inside(q);
        if (ip) out.push_back(p);
        // An edge that crosses the limit has ends with different values, so the divisor is never
        // zero. From -164 to 36 with limit -64, t is 100/200 = 0.5.
        if (ip != iq) out.push_back(Lerp(p, q, (limit - value(p)) / (value(q) - value(p))));
    }
}

}  // namespace

void GeometryBatch::Triangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                             RenderTexture* texture, BlendMode blend) {
    auto outside = [this](const RenderVertex& v) {
        return v.position.x < -kMargin || v.position.y < -kMargin || v.position.x > width_ + kMargin ||
               v.position.y > height_ + kMargin;
    };
    if (outside(a) || outside(b) || outside(c)) {
        clipA_.assign({a, b, c});
        // The two scratch vectors take turns as input and output; after four cuts the result is
        // back in clipA_.
        ClipEdge(clipA_, clipB_, 0, -kMargin, false);
        ClipEdge(clipB_, clipA_, 0, width_ + kMargin, true);
        ClipEdge(clipA_, clipB_, 1, -kMargin, false);
        ClipEdge(clipB_, clipA_, 1, height_ + kMargin, true);
        // Returning before the state check means a triangle cut away entirely does not split the
        // current batch.
        if (clipA_.size() < 3) return;
        if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
        texture_ = texture;
        blend_ = blend;
        // Cutting a triangle by straight edges leaves a convex polygon, so a fan from its first
        // point covers it: five points become three triangles.
        for (std::size_t i = 1; i + 1 < clipA_.size(); ++i) {
            vertices_.push_back(clipA_[0]);
            vertices_.push_back(clipA_[i]);
            vertices_.push_back(clipA_[i + 1]);
        }
        return;
    }
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
    texture_ = texture;
    blend_ = blend;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void GeometryBatch::Rect(float x, float y, float w, float h, RenderColor color, RenderTexture* texture, BlendMode blend,
                         float u0, float v0, float u1, float v1) {
    RenderVertex p0{{x, y}, color, {u0, v0}}, p1{{x + w, y}, color, {u1, v0}};
    RenderVertex p2{{x + w, y + h}, color, {u1, v1}}, p3{{x, y + h}, color, {u0, v1}};
    // Both halves share the p0-p2 diagonal and the same state, so the second never causes a flush
    // of its own.
    Triangle(p0, p1, p2, texture, blend);
    Triangle(p0, p2, p3, texture, blend);
}

GeometryBatch::Clip GeometryBatch::SyncClip() {
    // What is queued was added under the earlier clip, so it goes out before clip_ is replaced.
    Flush();
    clip_ = device_.GetClip();
    return clip_;
}

void GeometryBatch::SetClip(const Clip& clip) {
    // Two disabled clips count as equal whatever their rectangles hold. The comparison is with the
    // batch's own record, so a scissor set directly on the device goes unnoticed until SyncClip.
    if (clip.enabled == clip_.enabled &&
        (!clip.enabled || (clip.rect.x == clip_.rect.x && clip.rect.y == clip_.rect.y && clip.rect.w == clip_.rect.w &&
                           clip.rect.h == clip_.rect.h)))
        return;
    Flush();
    device_.SetClip(clip);
    clip_ = clip;
}

void GeometryBatch::Flush() {
    // An empty queue makes no device call and is not counted in drawCalls_.
    if (vertices_.empty()) return;
    device_.DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), texture_, blend_);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace Render
