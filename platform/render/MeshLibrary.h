#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Render {

// Triangles in an object's own space, three points per triangle, wound so that
// cross(b - a, c - a) points out of the surface. uv is set for meshes that can show a picture.
struct Mesh {
    std::vector<Engine::Vector3> points;
    std::vector<Engine::Vector2> uv;  // empty, or one per point
    bool doubleSided = false;         // flat shapes seen from both sides
};

// The shapes a renderer's mesh kind names. Sizes are unit sizes; objects scale them.
//   "section"   one 20° piece of a ring wall (a little less, so seams show): axis along local +z (an object turned
//   (-90, 0, a)
//               stands it up and turns it by a about the vertical), centred on local -y, outer
//               radius 1, inner 0.8, height 1 (z from -0.5 to 0.5)
//   "ring"      a whole ring wall: axis along local +y, outer radius 1, inner 0.8, height 1
//   "ring_glow" a bright rim round a ring's outer edges (radius to 1.1)
//   "cylinder"  solid, radius 0.5, height 1 along y;  "disc" flat, radius 0.5 in the xz plane
//   "ring_wave" a thin flat annulus in the xz plane, outer radius 1, inner 0.88
//   "quad"      unit square in the xy plane facing -z, with uv;  "sphere"/"ball" diameter 1
//   "box"/"cube" unit cube;  "gem" a gem 0.3 tall (gem-sized as it is);  "cone" tip up, height 1
//   "gun"       a paint gun pointing along +z, about 1 long
// Any other kind draws as a unit box, so nothing a scene adds goes missing.
class MeshLibrary {
public:
    const Mesh& Get(std::string_view kind);
    static Mesh Make(std::string_view kind);
    static constexpr float kRingInner = 0.8f;

private:
    std::unordered_map<std::string, std::unique_ptr<Mesh>> meshes_;
};

}  // namespace Render
