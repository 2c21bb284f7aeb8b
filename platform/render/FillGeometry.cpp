/*
 * Builds the filled part of an image as a list of triangles in the unit square, with y = 0 at the
 * bottom. Build turns the fill method into either one rectangle or a pie, and Pie cuts its sweep
 * at the square's corners so that straight edges join the points RayToSquare finds. Points are
 * appended in threes and `out` is not cleared.
 */
#include "platform/render/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Render {
namespace {

using Engine::Vector2;

void Quad(float x0, float y0, float x1, float y1, std::vector<Vector2>& out) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from c at angle deg (0 = right, counter-clockwise) leaves the unit square.
Vector2 RayToSquare(Vector2 c, float deg) {
    float r = deg * std::numbers::pi_v<float> / 180.0f;
    float dx = std::cos(r), dy = std::sin(r);
    // The nearest side the ray heads for decides. From the centre at 45 degrees both sides give t
    // = 0.707, the corner (1, 1). Nearly zero components are skipped, as dividing by them would
    // give huge values.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (0 - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (0 - c.y) / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// A pie from angle a0 sweeping by `sweep` degrees (negative = clockwise) about c, with the
// square's corners kept exact.
void Pie(Vector2 c, float a0, float sweep, std::vector<Vector2>& out) {
    if (std::fabs(sweep) < 1e-4f) return;
    std::vector<float> angles{a0};
    float lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
    // Corner directions seen from c, repeated over the turns the sweep may cover.
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& k : corners) {
        // A corner that is the centre itself has no direction.
        if (std::fabs(k.x - c.x) < 1e-6f && std::fabs(k.y - c.y) < 1e-6f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x) * 180.0f / std::numbers::pi_v<float>;
        for (int turn = -2; turn <= 2; ++turn) {
            float v = a + 360.0f * static_cast<float>(turn);
            // Strict bounds leave out the sweep's own ends, which are added separately. A quarter
            // from -90 to 0 about the centre picks up the corner at -45 and becomes two triangles
            // of area 0.125 each.
            if (v > lo && v < hi) angles.push_back(v);
        }
    }
    angles.push_back(a0 + sweep);
    // Sorted along the sweep, so neighbouring angles bound one triangle.
    if (sweep > 0)
        std::sort(angles.begin(), angles.end());
    else
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 p = RayToSquare(c, angles[i]), q = RayToSquare(c, angles[i + 1]);
        // Swapping the outer points for a clockwise sweep keeps the same winding in both
        // directions.
        if (sweep > 0)
            out.insert(out.end(), {c, p, q});
        else
            out.insert(out.end(), {c, q, p});
    }
}

}  // namespace

void FillGeometry::Build(Engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                         std::vector<Vector2>& out) {
    using M = Engine::Image::FillMethod;
    float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return;
    switch (method) {
        case M::Horizontal:
            if (origin == 1)
                Quad(1 - a, 0, 1, 1, out);
            else
                Quad(0, 0, a, 1, out);
            return;
        case M::Vertical:
            if (origin == 1)
                Quad(0, 1 - a, 1, 1, out);
            else
                Quad(0, 0, 1, a, out);
            return;
        case M::Radial360: {
            static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            // Brings any origin into 0 to 3, negative ones included: -1 becomes 3.
            float start = kStart[((origin % 4) + 4) % 4];
            Pie({0.5f, 0.5f}, start, (clockwise ? -360.0f : 360.0f) * a, out);
            return;
        }
        case M::Radial180: {
            // Centre on the origin's edge; the half-turn runs from one end of that edge to the other.
            static constexpr Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // The upper end of the half-turn. Clockwise starts there and goes down;
            // counter-clockwise starts 180 degrees lower and goes up. The amount is a share of the
            // angle, not of the area: 0.25 sweeps 45 degrees and covers 0.125 of the square.
            static constexpr float kHigh[4] = {180, 90, 0, -90};
            int o = ((origin % 4) + 4) % 4;
            if (clockwise)
                Pie(kCentre[o], kHigh[o], -180.0f * a, out);
            else
                Pie(kCentre[o], kHigh[o] - 180.0f, 180.0f * a, out);
            return;
        }
        case M::Radial90: {
            // The centre is a corner, and the quarter-turn ending at kHigh spans exactly the
            // inside of the square there.
            static constexpr Vector2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kHigh[4] = {90, 0, -90, 180};
            int o = ((origin % 4) + 4) % 4;
            if (clockwise)
                Pie(kCentre[o], kHigh[o], -90.0f * a, out);
            else
                Pie(kCentre[o], kHigh[o] - 90.0f, 90.0f * a, out);
            return;
        }
    }
}

float FillGeometry::Area(const std::vector<Vector2>& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 &a = t[i], &b = t[i + 1], &c = t[i + 2];
        // The absolute value makes winding irrelevant; overlapping triangles would count twice,
        // and leftover points that form no full triangle are ignored.
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

}  // namespace Render
