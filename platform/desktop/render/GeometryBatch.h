#pragma once
#include <vector>

#include <SDL.h>

namespace Desktop {

// Triangles handed to SDL in as few calls as their pictures and blend modes allow, in the
// order they were added.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) { vertices_.reserve(1 << 15); }

    void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_Texture* texture = nullptr,
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // Axis-aligned rectangle in window pixels with uv 0..1 (or the given uv rectangle).
    void Rect(float x, float y, float w, float h, SDL_Color color, SDL_Texture* texture = nullptr,
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void Flush();
    // Triangles reaching further than a margin beyond this area are cut to it first: huge
    // coordinates (a backdrop far larger than the view) overflow some renderers.
    void SetBounds(float width, float height) {
        width_ = width;
        height_ = height;
    }
    // The renderer's scissor (window pixels), as a drawing pass found it and puts it back.
    struct Clip {
        SDL_Rect rect{0, 0, 0, 0};
        bool enabled = false;
    };
    // Flushes, then reads the renderer's scissor (another pass may have set it) as the current one.
    Clip SyncClip();
    // Scissor for the triangles added from now on; a change flushes what was added before.
    void SetClip(const Clip& clip);
    const Clip& clip() const { return clip_; }
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    int drawCalls_ = 0;
    float width_ = 1 << 14, height_ = 1 << 14;
    std::vector<SDL_Vertex> clipA_, clipB_;
    Clip clip_;
};

}  // namespace Desktop
