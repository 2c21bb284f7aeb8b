#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/render/Letterbox.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ViewProjection.h"

namespace Engine {
class GameObject;
class Renderer;
}  // namespace Engine

namespace Render {

class GeometryBatch;
class LookTable;
class PictureLibrary;
class SceneIndex;

// Draws the 3D play field: every visible renderer's mesh, flat-shaded, and every particle
// system's particles, sorted back to front (renderers' sortingOrder first, then depth).
class WorldRenderer {
public:
    explicit WorldRenderer(PictureLibrary& pictures) : pictures_(pictures) { triangles_.reserve(1 << 14); }

    // The camera used when the scene has none: behind the gun, looking at the tower.
    static ViewProjection DefaultView(const Letterbox& box);
    // The scene's first active camera (with the look of a shake clip on it), else the default.
    ViewProjection ViewFor(const SceneIndex& index, const LookTable& looks, const Letterbox& box) const;
    // The clear colour: the camera's background colour.
    Engine::Color Background(const SceneIndex& index) const;

    // `now` is the scene's unscaled clock, for effects that fade by themselves.
    void Draw(const SceneIndex& index, const LookTable& looks, const Letterbox& box, GeometryBatch& batch,
              double now = 0);

    // How strongly a passing effect shows `age` seconds after it came into view: a ring's wave
    // spreads and fades within 0.6 s; a completed ring's glow flares and settles to a faint rim.
    // 1 for every other mesh kind.
    static float EffectStrength(std::string_view mesh, double age);

    // An object's world placement with the looks of curve-less clips on it and its parents;
    // alpha gets their fades.
    static Engine::Matrix4x4 WorldMatrix(const Engine::GameObject& object, const LookTable& looks,
                                         float* alpha = nullptr, Engine::Quaternion* rotation = nullptr);

    std::size_t lastTriangleCount() const { return triangles_.size(); }

private:
    struct Tri {
        RenderVertex v[3];
        float depth;
        int order;
        RenderTexture* texture;
        BlendMode blend;
    };
    void AddMesh(const Mesh& mesh, const Engine::Matrix4x4& m, Engine::Color color, RenderTexture* texture,
                 BlendMode blend, float light, int order, const ViewProjection& view);
    void AddClipped(const Engine::Vector3 (&v)[3], const Engine::Vector2 (&uv)[3], RenderColor color,
                    RenderTexture* texture, BlendMode blend, int order, const ViewProjection& view);

    PictureLibrary& pictures_;
    MeshLibrary meshes_;
    std::vector<Tri> triangles_;
    std::vector<std::uint32_t> orderIndex_;
    float depthBias_ = 0;
    // When each renderer of a passing effect (a ring's wave, its glow) came into view, in
    // unscaled seconds: those fade by themselves.
    std::unordered_map<const Engine::Renderer*, double> shownAt_;
    std::vector<const Engine::Renderer*> stale_;
};

}  // namespace Render
