/*
 * Fits the game's picture into the window at one scale for both axes, centred, and converts points
 * between the two. Window y runs down and game y runs up, so both conversions flip it.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Render {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    Letterbox box;
    // Sizes of zero or less become 1, which keeps the divisions valid and the scale above zero.
    box.gameWidth = std::max(1, gameWidth);
    box.gameHeight = std::max(1, gameHeight);
    int ww = std::max(1, windowWidth), wh = std::max(1, windowHeight);
    float sx = static_cast<float>(ww) / static_cast<float>(box.gameWidth);
    float sy = static_cast<float>(wh) / static_cast<float>(box.gameHeight);
    // The smaller ratio lets both sides fit: 1280x720 in 1920x1200 gives min(1.5, 1.67) = 1.5, a
    // 1920x1080 box with y = 60.
    box.scale = std::min(sx, sy);
    box.width = std::max(1, static_cast<int>(std::lround(box.gameWidth * box.scale)));
    box.height = std::max(1, static_cast<int>(std::lround(box.gameHeight * box.scale)));
    box.width = std::min(box.width, ww);
    box.height = std::min(box.height, wh);
    box.x = (ww - box.width) / 2;
    box.y = (wh - box.height) / 2;
    return box;
}

bool Letterbox::WindowToGame(float wx, float wy, Engine::Vector2& out) const {
    float gx = (wx - static_cast<float>(x)) / scale;
    float gy = static_cast<float>(gameHeight) - (wy - static_cast<float>(y)) / scale;
    bool inside = gx >= 0 && gy >= 0 && gx < static_cast<float>(gameWidth) && gy < static_cast<float>(gameHeight);
    // `out` is written even for a point on the bars, clamped to the nearest edge; only the return
    // value tells the difference.
    out = {std::clamp(gx, 0.0f, static_cast<float>(gameWidth)), std::clamp(gy, 0.0f, static_cast<float>(gameHeight))};
    return inside;
}

Engine::Vector2 Letterbox::GameToWindow(Engine::Vector2 game) const {
    return {static_cast<float>(x) + game.x * scale,
            static_cast<float>(y) + (static_cast<float>(gameHeight) - game.y) * scale};
}

}  // namespace Render
