/*
 * Turns the scene's meshes and particles into one list of window-space triangles, sorts it and
 * feeds it to the batch. A mesh goes from its transform chain through AddMesh, which culls and
 * shades, to AddClipped, which cuts at the near plane and projects; particles are built in view
 * space and join at AddClipped. The batch is given no depth, so what covers what rests on the
 * final sort, and a wrong depth or bias shows up as wrong overlap.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/LookTable.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SceneIndex.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

const Vector3 kLight = [] {
    Vector3 l{0.35f, 0.8f, -0.5f};
    return l / l.Magnitude();
}();

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
RenderColor ToDevice(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

bool Contains(const std::string& s, const char* w) {
    return s.find(w) != std::string::npos;
}

float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

}  // namespace

// Collects the transforms from the object up to the root, then multiplies from the root down,
// since a child's matrix is relative to its parent. The chain holds 64 transforms; ancestors above
// that are left out. A passed alpha is multiplied by the looks' fades, not reset, so callers set
// its starting value.
Matrix4x4 WorldRenderer::WorldMatrix(const Engine::GameObject& object, const LookTable& looks, float* alpha,
                                     Quaternion* rotation) {
    const Engine::Transform* chain[64];
    int n = 0;
    for (const Engine::Transform* t = &object.transform(); t && n < 64; t = t->parent()) chain[n++] = t;
    Matrix4x4 m = Matrix4x4::Identity();
    Quaternion q = Quaternion::Identity();
    float a = alpha ? *alpha : 1;
    for (int i = n - 1; i >= 0; --i) {
        const Engine::Transform& t = *chain[i];
        m = m * Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
        q = q * t.localRotation;
        if (!looks.empty())
            if (const ClipLook* look = looks.Find(&t.gameObject())) {
                Quaternion lr = Quaternion::Euler(look->eulerDeg);
                // Applied after the object's own placement, so the look moves within the object's
                // local space and its children follow it.
                m = m * Matrix4x4::TRS(look->offset, lr, Vector3::One() * look->scale);
                q = q * lr;
                a *= look->alpha;
            }
    }
    if (alpha) *alpha = a;
    if (rotation) *rotation = q.Normalized();
    return m;
}

ViewProjection WorldRenderer::DefaultView(const Letterbox& box) {
    Vector3 eye{0, 2.2f, -8.0f}, target{0, -0.4f, 0};
    Vector3 d = target - eye;
    // d is (0, -2.6, 8), giving yaw 0 and a pitch of about 18 degrees; positive pitch looks down,
    // hence the minus before atan2.
    float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
    float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180.0f / 3.14159265f;
    return ViewProjection(eye, Quaternion::Euler(pitch, yaw, 0), ViewProjection::Lens{}, box);
}

ViewProjection WorldRenderer::ViewFor(const SceneIndex& index, const LookTable& looks, const Letterbox& box) const {
    for (Engine::Camera* cam : index.cameras()) {
        if (!cam->isActiveAndEnabled()) continue;
        Quaternion rot;
        Matrix4x4 m = WorldMatrix(cam->gameObject(), looks, nullptr, &rot);
        ViewProjection::Lens lens{cam->fieldOfView, cam->nearClipPlane, cam->farClipPlane, cam->orthographic,
                                  cam->orthographicSize};
        return ViewProjection(m.GetPosition(), rot, lens, box);
    }
    return DefaultView(box);
}

Color WorldRenderer::Background(const SceneIndex& index) const {
    for (Engine::Camera* cam : index.cameras())
        if (cam->isActiveAndEnabled()) return cam->backgroundColor;
    return {0.08f, 0.09f, 0.14f, 1};
}

// Projects a view-space triangle and stores it, after cutting off what lies nearer than the near
// plane. Orthographic views skip the cut because their projection does not divide by depth.
void WorldRenderer::AddClipped(const Vector3 (&v)[3], const Vector2 (&uv)[3], RenderColor color, RenderTexture* texture,
                               BlendMode blend, int order, const ViewProjection& view) {
    const float zn = view.lens().nearPlane;
    if (view.lens().orthographic || (v[0].z >= zn && v[1].z >= zn && v[2].z >= zn)) {
        if (v[0].z > view.lens().farPlane && v[1].z > view.lens().farPlane && v[2].z > view.lens().farPlane) return;
        Tri t;
        for (int i = 0; i < 3; ++i) {
            Vector3 w = view.ToWindow(v[i]);
            t.v[i] = {{w.x, w.y}, color, {uv[i].x, uv[i].y}};
        }
        // Half the farthest depth plus half the average: depths 2, 4 and 6 give 3 + 2 = 5. The
        // bias then settles ties.
        t.depth = std::max({v[0].z, v[1].z, v[2].z}) * 0.5f + (v[0].z + v[1].z + v[2].z) / 6.0f + depthBias_;
        t.order = order;
        t.texture = texture;
        t.blend = blend;
        triangles_.push_back(t);
        return;
    }
    // Cut against the near plane: the part in front is a triangle or a quad.
    Vector3 pv[4];
    Vector2 pu[4];
    // Walks the edges, keeping points in front and adding one where an edge crosses: one point in
    // front leaves 3 corners, two leave 4, none leaves 0 and nothing is drawn.
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        bool inI = v[i].z >= zn, inJ = v[j].z >= zn;
        if (inI) {
            pv[k] = v[i];
            pu[k++] = uv[i];
        }
        if (inI != inJ && k < 4) {
            // The ends lie on different sides, so the divisor cannot be zero; from z 0.1 to 0.5
            // with zn 0.3, s is 0.5.
            float s = (zn - v[i].z) / (v[j].z - v[i].z);
            pv[k] = Vector3::Lerp(v[i], v[j], s);
            pu[k++] = Vector2::Lerp(uv[i], uv[j], s);
        }
    }
    for (int i = 1; i + 1 < k; ++i) {
        Vector3 tv[3] = {pv[0], pv[i], pv[i + 1]};
        // Interpolation may round to just under zn; raising it makes the nested call take the
        // first branch, so the recursion ends after one level.
        for (Vector3& p : tv) p.z = std::max(p.z, zn);
        Vector2 tu[3] = {pu[0], pu[i], pu[i + 1]};
        AddClipped(tv, tu, color, texture, blend, order, view);
    }
}

void WorldRenderer::AddMesh(const Mesh& mesh, const Matrix4x4& m, Color color, RenderTexture* texture, BlendMode blend,
                            float light, int order, const ViewProjection& view) {
    const bool mirrored = Determinant3(m) < 0;
    const Vector3 eye = view.position();
    const bool hasUv = mesh.uv.size() == mesh.points.size();
    for (std::size_t i = 0; i + 2 < mesh.points.size(); i += 3) {
        Vector3 a = m.MultiplyPoint(mesh.points[i]), b = m.MultiplyPoint(mesh.points[i + 1]),
                c = m.MultiplyPoint(mesh.points[i + 2]);
        Vector3 n = Vector3::Cross(b - a, c - a);
        // Mirroring reverses the winding and with it the cross product; without the flip, front
        // faces would be culled.
        if (mirrored) n = -n;
        float facing = Vector3::Dot(n, a - eye);
        if (!mesh.doubleSided && facing >= 0) continue;  // its back is towards the camera
        float len = n.Magnitude();
        // A triangle without area has no direction to shade by, and n / len would divide by zero.
        if (len < 1e-12f) continue;
        Color c2 = color;
        if (light > 0) {
            float d = Vector3::Dot(n / len, kLight);
            if (mesh.doubleSided && facing > 0) d = -d;
            // At light 1 the shade runs from 0.52 facing away to 1 facing the light; at 0.4 it
            // runs from 0.808 to 1.
            float shade = 1 - 0.48f * light + 0.48f * light * std::max(0.0f, d);
            c2 = {color.r * shade, color.g * shade, color.b * shade, color.a};
        }
        Vector3 v[3] = {view.ToView(a), view.ToView(b), view.ToView(c)};
        Vector2 uv[3] = {};
        if (hasUv) {
            uv[0] = mesh.uv[i];
            uv[1] = mesh.uv[i + 1];
            uv[2] = mesh.uv[i + 2];
        }
        AddClipped(v, uv, ToDevice(c2), texture, blend, order, view);
    }
}

// A wave is at 0.5 after 0.3 s and gone at 0.6 s; a glow is at 0.6 after 0.4 s and holds 0.2 from
// 0.8 s on.
float WorldRenderer::EffectStrength(std::string_view mesh, double age) {
    if (mesh == "ring_wave" || mesh == "ringwave" || mesh == "wave")
        return static_cast<float>(std::clamp(1.0 - age / 0.6, 0.0, 1.0));
    if (mesh == "ring_glow" || mesh == "glow")
        return static_cast<float>(0.2 + 0.8 * std::clamp(1.0 - age / 0.8, 0.0, 1.0));
    return 1;
}

void WorldRenderer::Draw(const SceneIndex& index, const LookTable& looks, const Letterbox& box, GeometryBatch& batch,
                         double now) {
    triangles_.clear();
    ViewProjection view = ViewFor(index, looks, box);

    int rank = 0;
    for (Engine::Renderer* r : index.renderers()) {
        // Counted before the skips, so hiding one renderer does not shift the bias of those after
        // it.
        ++rank;
        if (!r->isVisible() || index.HasParticles(r->gameObject())) continue;
        // Surfaces laid on one another (the paint over an unpainted section) tie in depth; the
        // one made later is drawn over.
        depthBias_ = -2e-5f * static_cast<float>(rank);
        const Engine::Material& mat = *r->sharedMaterial();
        float alpha = 1;
        // Unequal strengths at the start and much later mark a mesh that fades by itself;
        // try_emplace keeps the time already noted, so the age goes on from there.
        if (EffectStrength(r->mesh, 0) != EffectStrength(r->mesh, 1e9)) {
            auto [it, added] = shownAt_.try_emplace(r, now);
            alpha = EffectStrength(r->mesh, now - it->second);
        }
        Matrix4x4 m = WorldMatrix(r->gameObject(), looks, &alpha);
        Color color = mat.color();
        color.a *= alpha;
        if (color.a <= 0.004f) continue;
        const std::string& shader = mat.shader;
        bool additive = Contains(shader, "add") || Contains(shader, "glow");
        RenderTexture* tex = mat.mainTexture.empty() ? nullptr : pictures_.Get(mat.mainTexture);
        const Mesh& mesh = meshes_.Get(r->mesh);
        if (tex && mesh.uv.empty()) tex = nullptr;
        // Unlit solids still get a faint shade, or a white ring would be one flat shape.
        float light = 1;
        if (additive || tex || Contains(shader, "particle") || (Contains(shader, "unlit") && mesh.doubleSided))
            light = 0;
        else if (Contains(shader, "unlit"))
            light = 0.4f;
        BlendMode blend = additive ? BlendMode::Add : BlendMode::Blend;
        if (!additive && tex && color.a >= 1 && pictures_.IsOpaque(tex)) blend = BlendMode::None;  // a backdrop
        AddMesh(mesh, m, color, tex, blend, light, r->sortingOrder, view);
    }

    // Forgets effects that are hidden or gone, so they start afresh when shown again. Stored
    // pointers are only compared, as their renderers may no longer exist, and erasing waits until
    // the loop is over because it would invalidate the iterator in use.
    stale_.clear();
    for (const auto& [r, at] : shownAt_) {
        bool live = false;
        for (Engine::Renderer* x : index.renderers())
            if (x == r) {
                live = x->isVisible();
                break;
            }
        if (!live) stale_.push_back(r);
    }
    for (const Engine::Renderer* r : stale_) shownAt_.erase(r);

    // Particles: small round dots facing the camera, fading out over their life.
    depthBias_ = 0;
    // Hexagons rather than pictured squares: no change of picture between them and the tower,
    // so the whole play field stays one batch.
    static const Vector2 kHex[6] = {{1, 0},  {0.5f, 0.866f},   {-0.5f, 0.866f},
                                    {-1, 0}, {-0.5f, -0.866f}, {0.5f, -0.866f}};
    const Vector2 noUv[3] = {};
    for (Engine::ParticleSystem* ps : index.particles()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        float alpha = 1;
        Matrix4x4 m = WorldMatrix(ps->gameObject(), looks, &alpha);
        float scale = m.MultiplyVector({1, 0, 0}).Magnitude();
        BlendMode blend = BlendMode::Blend;
        int order = 0;
        if (auto* r = ps->gameObject().GetComponent<Engine::Renderer>()) {
            order = r->sortingOrder;
            if (r->sharedMaterial() &&
                (Contains(r->sharedMaterial()->shader, "add") || Contains(r->sharedMaterial()->shader, "glow")))
                blend = BlendMode::Add;
        }
        for (const Engine::Particle& p : ps->particles()) {
            Vector3 v = view.ToView(m.MultiplyPoint(p.position));
            // All corners of a dot share one depth, so testing the centre is enough and a dot is
            // never cut in half.
            if (v.z < view.lens().nearPlane) continue;
            // No lifetime counts as fully aged: the alpha becomes 0 and the particle is skipped
            // below.
            float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            Color c = p.color;
            c.a *= alpha * (1 - life * life);
            if (c.a <= 0.004f) continue;
            float h = std::max(0.02f, p.size * scale * 0.6f);
            for (int k = 0; k < 4; ++k) {
                const Vector2 &a = kHex[0], &b = kHex[k + 1], &e = kHex[k + 2];
                Vector3 t[3] = {{v.x + a.x * h, v.y + a.y * h, v.z},
                                {v.x + b.x * h, v.y + b.y * h, v.z},
                                {v.x + e.x * h, v.y + e.y * h, v.z}};
                AddClipped(t, noUv, ToDevice(c), nullptr, blend, order, view);
            }
        }
    }

    // Sorting indices avoids moving whole triangles, and the stable sort keeps equal depths in the
    // order they were added, mesh triangles before particles.
    orderIndex_.resize(triangles_.size());
    std::iota(orderIndex_.begin(), orderIndex_.end(), 0u);
    std::stable_sort(orderIndex_.begin(), orderIndex_.end(), [&](std::uint32_t x, std::uint32_t y) {
        const Tri &a = triangles_[x], &b = triangles_[y];
        if (a.order != b.order) return a.order < b.order;
        // Glows add light in any order: after everything else of their layer, in one batch.
        bool addA = a.blend == BlendMode::Add, addB = b.blend == BlendMode::Add;
        if (addA != addB) return addB;
        return a.depth > b.depth;
    });
    for (std::uint32_t i : orderIndex_) {
        const Tri& t = triangles_[i];
        batch.Triangle(t.v[0], t.v[1], t.v[2], t.texture, t.blend);
    }
    batch.Flush();
}

}  // namespace Render
