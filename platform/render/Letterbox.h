#pragma once
#include "platform/engine/math/Vector2.h"

namespace Render {

// Where the game's fixed portrait picture sits inside a window of any size: scaled to fit,
// centred, with bars on the sides that are too long. Pixels here are the window's drawing
// pixels, origin top-left.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1;  // window pixels per game pixel
    int gameWidth = 1, gameHeight = 1;

    static Letterbox Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

    // A window point (origin top-left) as game pixels with origin bottom-left, the engine's
    // convention; false when the point lies on a bar (out is then clamped to the picture's edge).
    bool WindowToGame(float wx, float wy, Engine::Vector2& out) const;
    // A game point (origin bottom-left) in window pixels (origin top-left).
    Engine::Vector2 GameToWindow(Engine::Vector2 game) const;
};

}  // namespace Render
