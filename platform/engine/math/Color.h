/*
 * A plain colour value, opaque white by default, with exact per-channel comparison and
 * componentwise blending.
 */
#pragma once

namespace Engine {

// Linear RGBA in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha blends like the other channels and t is not clamped: from 0.2 to 0.6, t = 0.5 gives
    // 0.4 and t = 2 gives 1.0.
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace Engine
