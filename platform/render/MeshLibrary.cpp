/*
 * Builds triangle lists for named shapes in code and keeps each one under the name it was asked
 * for. Get looks in the cache and calls Make on a miss; Make picks fixed measures for the name and
 * passes them to the helpers. The helpers append to the mesh they are given, so several calls can
 * make up one shape. Points enter a mesh only through Tri, which settles the winding from an
 * outward hint, so the callers need not order corners by facing.
 */
#include "platform/render/MeshLibrary.h"

#include <cmath>
#include <numbers>

namespace Render {
namespace {

using Engine::Vector2;
using Engine::Vector3;
constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle wound so that its normal agrees with `outward`.
void Tri(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    // Only the sign of the dot product counts, so `outward` may be a rough direction of any
    // length. For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1); with outward
    // (0,0,-1) the dot is -1 and b and c change places.
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    m.points.insert(m.points.end(), {a, b, c});
}

// Splits along the a-c diagonal, so the corners must follow the outline, in either direction.
// Given crosswise, the two halves would overlap.
void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    Tri(m, a, b, c, outward);
    Tri(m, a, c, d, outward);
}

// A wall piece between two angles about an axis: outer and inner faces, both caps and the two
// end faces. `up` is the axis; angles are measured from `zeroDir` towards `side`.
void WallArc(Mesh& m, Vector3 up, Vector3 zeroDir, Vector3 side, float a0, float a1, int steps, float rOut, float rIn,
             float h0, float h1, bool ends) {
    // Gives a point on the unit circle only when zeroDir and side are perpendicular unit vectors;
    // otherwise the radii are distorted.
    auto dir = [&](float a) { return zeroDir * std::cos(a) + side * std::sin(a); };
    for (int i = 0; i < steps; ++i) {
        // Both angles come from the index rather than a running sum, so one step's end equals the
        // next step's start exactly and no crack opens. A section's -9.3° to 9.3° in 3 steps makes
        // pieces of 6.2°.
        float u0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        float u1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        Vector3 d0 = dir(u0), d1 = dir(u1), mid = dir((u0 + u1) * 0.5f);
        Vector3 o00 = d0 * rOut + up * h0, o01 = d0 * rOut + up * h1, o10 = d1 * rOut + up * h0,
                o11 = d1 * rOut + up * h1;
        Vector3 i00 = d0 * rIn + up * h0, i01 = d0 * rIn + up * h1, i10 = d1 * rIn + up * h0, i11 = d1 * rIn + up * h1;
        Quad(m, o00, o10, o11, o01, mid);   // outer
        Quad(m, i00, i01, i11, i10, -mid);  // inner
        Quad(m, o01, o11, i11, i01, up);    // top
        Quad(m, o00, i00, i10, o10, -up);   // bottom
    }
    // A full turn passes false: its two ends coincide, and the end faces would lie hidden inside
    // the wall.
    if (ends) {
        Vector3 d0 = dir(a0), d1 = dir(a1);
        Vector3 t0 = Vector3::Cross(up, d0), t1 = Vector3::Cross(up, d1);  // tangents, increasing angle
        // Which way the cross product points depends on the handedness of the axes passed in. A
        // probe 0.01 radians further on shows where the angle grows, and the tangent is flipped to
        // match; the start face then looks back along it and the end face forward.
        if (Vector3::Dot(t0, dir(a0 + 0.01f) - d0) < 0) t0 = -t0;
        if (Vector3::Dot(t1, dir(a1 + 0.01f) - d1) < 0) t1 = -t1;
        Quad(m, d0 * rOut + up * h0, d0 * rOut + up * h1, d0 * rIn + up * h1, d0 * rIn + up * h0, -t0);
        Quad(m, d1 * rOut + up * h0, d1 * rOut + up * h1, d1 * rIn + up * h1, d1 * rIn + up * h0, t1);
    }
}

void Box(Mesh& m, Vector3 c, Vector3 size) {
    // `size` is the full extent, so the corners lie half of it to each side of c.
    Vector3 h = size * 0.5f;
    auto P = [&](float sx, float sy, float sz) { return Vector3{c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z}; };
    Quad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), {1, 0, 0});
    Quad(m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), {-1, 0, 0});
    Quad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), {0, 1, 0});
    Quad(m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), {0, -1, 0});
    Quad(m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), {0, 0, 1});
    Quad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), {0, 0, -1});
}

// Solid cylinder along an axis from base b, radius r, length len.
void Cylinder(Mesh& m, Vector3 b, Vector3 axis, Vector3 u, Vector3 v, float r, float len, int steps) {
    // u and v must be unit vectors perpendicular to the axis. Each step adds a side quad and one
    // slice of each cap, four triangles, so 24 steps make 96.
    Vector3 top = b + axis * len;
    for (int i = 0; i < steps; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
        Vector3 d0 = u * std::cos(a0) + v * std::sin(a0), d1 = u * std::cos(a1) + v * std::sin(a1);
        Vector3 mid = u * std::cos((a0 + a1) / 2) + v * std::sin((a0 + a1) / 2);
        Quad(m, b + d0 * r, b + d1 * r, top + d1 * r, top + d0 * r, mid);
        Tri(m, top, top + d0 * r, top + d1 * r, axis);
        Tri(m, b, b + d1 * r, b + d0 * r, -axis);
    }
}

void Sphere(Mesh& m, Vector3 c, float r, int slices, int stacks) {
    auto P = [&](int i, int j) {
        // Stack 0 is the pole at +y and the last stack ends at the pole at -y.
        float th = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        float ph = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
        return Vector3{c.x + r * std::sin(th) * std::cos(ph), c.y + r * std::cos(th),
                       c.z + r * std::sin(th) * std::sin(ph)};
    };
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            Vector3 a = P(i, j), b = P(i + 1, j), d = P(i, j + 1), e = P(i + 1, j + 1);
            Vector3 mid = (a + b + d + e) * 0.25f - c;
            // At the first stack a and b are both the upper pole, and at the last d and e are both
            // the lower one, so the triangle using that pair would have no area and is left out.
            // 16 slices by 10 stacks give 16 * 18 = 288 triangles.
            if (j > 0) Tri(m, a, b, e, mid);
            if (j < stacks - 1) Tri(m, a, e, d, mid);
        }
}

void FlatAnnulusAt(Mesh& m, float rOut, float rIn, float y, int steps) {
    for (int i = 0; i < steps; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
        // `up` is the offset to height y here, not a direction.
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)}, up{0, y, 0};
        Quad(m, d0 * rIn + up, d0 * rOut + up, d1 * rOut + up, d1 * rIn + up, {0, 1, 0});
    }
    // The flag covers the whole mesh, including parts that other helpers add to it.
    m.doubleSided = true;
}

void FlatAnnulus(Mesh& m, float rOut, float rIn, int steps) {
    for (int i = 0; i < steps; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        // Without a hole, each step is one triangle from the centre; a quad would add a second
        // with no area.
        if (rIn <= 0)
            Tri(m, {0, 0, 0}, d0 * rOut, d1 * rOut, {0, 1, 0});
        else
            Quad(m, d0 * rIn, d0 * rOut, d1 * rOut, d1 * rIn, {0, 1, 0});
    }
    m.doubleSided = true;
}

}  // namespace

// Builds a new mesh on each call without touching the cache. Names must match exactly, including
// case.
Mesh MeshLibrary::Make(std::string_view kind) {
    Mesh m;
    if (kind == "section") {
        // Centred on -y, about the z axis; a hair under 20° so the seams between sections show.
        WallArc(m, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, -9.3f * kPi / 180, 9.3f * kPi / 180, 3, 1.0f, kRingInner, -0.5f,
                0.5f, true);
    } else if (kind == "ring_glow" || kind == "glow") {
        // A bright rim round the ring's outer top and bottom edges.
        FlatAnnulusAt(m, 1.1f, 0.98f, 0.5f, 48);
        FlatAnnulusAt(m, 1.1f, 0.98f, -0.5f, 48);
        // This thin skin begins at radius 1.0, where the plain ring's outer face lies, and reaches
        // out to 1.04.
        WallArc(m, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}, 0, 2 * kPi, 48, 1.04f, 1.0f, -0.5f, 0.5f, false);
    } else if (kind == "ring") {
        WallArc(m, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}, 0, 2 * kPi, 36, 1.0f, kRingInner, -0.5f, 0.5f, false);
    } else if (kind == "cylinder") {
        Cylinder(m, {0, -0.5f, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 1, 24);
    } else if (kind == "disc") {
        FlatAnnulus(m, 0.5f, 0, 32);
    } else if (kind == "ringwave" || kind == "ring_wave" || kind == "wave") {
        FlatAnnulus(m, 1.0f, 0.88f, 48);
    } else if (kind == "quad" || kind == "plane" || kind == "background") {
        Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
        // The uv is worked out from the stored points because Tri swaps corners here to face -z; a
        // list in the order of the arguments would not match. v runs down, so the corner (-0.5,
        // 0.5) gets (0, 0).
        for (const Vector3& p : m.points) m.uv.push_back({p.x + 0.5f, 0.5f - p.y});
        m.doubleSided = true;
    } else if (kind == "sphere" || kind == "ball") {
        Sphere(m, {0, 0, 0}, 0.5f, 16, 10);
    } else if (kind == "gem") {
        // Gem-sized (0.3 tall): a gem object needs no scale of its own on a ring of radius ~1.
        Vector3 top{0, 0.15f, 0}, bottom{0, -0.15f, 0};
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
            Vector3 p0{0.11f * std::cos(a0), 0.03f, 0.11f * std::sin(a0)},
                p1{0.11f * std::cos(a1), 0.03f, 0.11f * std::sin(a1)};
            // This midpoint has y = 0.03. The upper faces' hint is lifted to 0.09 and the lower
            // faces' dropped to -0.06, so each leans towards its own tip.
            Vector3 mid = (p0 + p1) * 0.5f;
            Tri(m, top, p0, p1, mid + Vector3{0, 0.06f, 0});
            Tri(m, bottom, p1, p0, mid - Vector3{0, 0.09f, 0});
        }
    } else if (kind == "cone") {
        const int n = 20;
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
            Vector3 p0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)},
                p1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
            // The base midpoint has y = -0.5, so adding 0.5 leaves a level hint pointing straight
            // out from the axis.
            Tri(m, {0, 0.5f, 0}, p0, p1, (p0 + p1) * 0.5f + Vector3{0, 0.5f, 0});
            Tri(m, {0, -0.5f, 0}, p0, p1, {0, -1, 0});
        }
    } else if (kind == "gun") {
        // This box's front face is at z = -0.15 + 0.35 = 0.2, where the cylinder starts and runs
        // on to 0.65. The lower box's top, at y = -0.175, reaches past this one's bottom at
        // -0.225, so no gap shows.
        Box(m, {0, 0, -0.15f}, {0.55f, 0.45f, 0.7f});
        Cylinder(m, {0, 0.05f, 0.2f}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.16f, 0.45f, 16);
        Box(m, {0, -0.4f, -0.3f}, {0.22f, 0.45f, 0.25f});
    } else {
        Box(m, {0, 0, 0}, {1, 1, 1});
    }
    return m;
}

// The reference stays good as long as the library, since no entry is removed or replaced. Two
// names for one shape, such as "sphere" and "ball", are built and kept separately.
const Mesh& MeshLibrary::Get(std::string_view kind) {
    auto it = meshes_.find(std::string(kind));
    if (it != meshes_.end()) return *it->second;
    auto mesh = std::make_unique<Mesh>(Make(kind));
    // Taken before the pointer is moved into the map; the move does not shift the mesh itself.
    const Mesh& ref = *mesh;
    meshes_.emplace(std::string(kind), std::move(mesh));
    return ref;
}

}  // namespace Render
