/*
 * Collects triangles that share a texture and blend mode and hands them to SDL in one call. A
 * change of either, or of the scissor, sends the pending ones first, which preserves drawing
 * order. Triangles reaching far outside the bounds are cut to a polygon and added again as a fan.
 * Whatever is still pending at the end of a pass needs an explicit flush to appear.
 */
#include "platform/desktop/render/GeometryBatch.h"

namespace Desktop {

namespace {

// Pixels a triangle may overhang the bounds before it is cut, so slight overlaps skip the clipping
// work.
constexpr float kMargin = 64;

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) {
        // Mixing in float allows a falling channel, and adding 0.5 rounds: 200 to 100 at t = 0.5
        // gives 150.
        return static_cast<Uint8>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Keeps the part of a polygon on the inner side of one edge (axis 0: x, 1: y; keep below or
// above `limit`).
void ClipEdge(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, int axis, float limit, bool keepBelow) {
    // The output is emptied first, so it must not be the same vector as the input.
    out.clear();
    auto value = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? value(v) <= limit : value(v) >= limit; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& p = in[i];
        const SDL_Vertex& q = in[(i + 1) % in.size()];
        bool ip = inside(p), iq = inside(q);
        if (ip) out.push_back(p);
        // An edge that crosses the limit adds its crossing point; its ends lie on different sides,
        // so the divisor is not zero. A triangle with one corner outside thus becomes four points.
        if (ip != iq) out.push_back(Lerp(p, q, (limit - value(p)) / (value(q) - value(p))));
    }
}

}  // namespace

void GeometryBatch::Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_Texture* texture,
                             SDL_BlendMode blend) {
    auto outside = [this](const SDL_Vertex& v) {
        return v.position.x < -kMargin || v.position.y < -kMargin || v.position.x > width_ + kMargin ||
               v.position.y > height_ + kMargin;
    };
    if (outside(a) || outside(b) || outside(c)) {
        clipA_.assign({a, b, c});
        // The two buffers trade roles on each pass, and after four passes the result is back in
        // clipA_. As members they keep their capacity between triangles.
        ClipEdge(clipA_, clipB_, 0, -kMargin, false);
        ClipEdge(clipB_, clipA_, 0, width_ + kMargin, true);
        ClipEdge(clipA_, clipB_, 1, -kMargin, false);
        ClipEdge(clipB_, clipA_, 1, height_ + kMargin, true);
        // Leaving before the flush check means a fully clipped triangle does not split the current
        // batch.
        if (clipA_.size() < 3) return;
        if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
        texture_ = texture;
        blend_ = blend;
        // Clipping a triangle by straight edges leaves it convex, so a fan from the first point
        // covers it: five points give three triangles.
        for (std::size_t i = 1; i + 1 < clipA_.size(); ++i) {
            vertices_.push_back(clipA_[0]);
            vertices_.push_back(clipA_[i]);
            vertices_.push_back(clipA_[i + 1]);
        }
        return;
    }
    // Flush reads the stored texture and blend mode, so it has to run before they are overwritten.
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
    texture_ = texture;
    blend_ = blend;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void GeometryBatch::Rect(float x, float y, float w, float h, SDL_Color color, SDL_Texture* texture, SDL_BlendMode blend,
                         float u0, float v0, float u1, float v1) {
    SDL_Vertex p0{{x, y}, color, {u0, v0}}, p1{{x + w, y}, color, {u1, v0}};
    SDL_Vertex p2{{x + w, y + h}, color, {u1, v1}}, p3{{x, y + h}, color, {u0, v1}};
    Triangle(p0, p1, p2, texture, blend);
    Triangle(p0, p2, p3, texture, blend);
}

GeometryBatch::Clip GeometryBatch::SyncClip() {
    // Pending triangles go out before the cached scissor is replaced; afterwards the cache matches
    // the renderer, which SetClip's comparison relies on.
    Flush();
    clip_ = {};
    clip_.enabled = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clip_.enabled) SDL_RenderGetClipRect(renderer_, &clip_.rect);
    return clip_;
}

void GeometryBatch::SetClip(const Clip& clip) {
    // An unchanged scissor keeps the batch whole, and two disabled ones count as equal whatever
    // their rectangles hold.
    if (clip.enabled == clip_.enabled &&
        (!clip.enabled || (clip.rect.x == clip_.rect.x && clip.rect.y == clip_.rect.y && clip.rect.w == clip_.rect.w &&
                           clip.rect.h == clip_.rect.h)))
        return;
    Flush();
    SDL_RenderSetClipRect(renderer_, clip.enabled ? &clip.rect : nullptr);
    clip_ = clip;
}

void GeometryBatch::Flush() {
    if (vertices_.empty()) return;
    // SDL_RenderGeometry takes its blend mode from the texture if there is one, otherwise from the
    // renderer's draw state.
    if (texture_)
        SDL_SetTextureBlendMode(texture_, blend_);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace Desktop
