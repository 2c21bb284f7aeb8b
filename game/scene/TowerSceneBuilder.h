#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene objects of the levels, tower, spin and colours from the authored content;
// throws ContentError when the content breaks a rule of the game.
class TowerSceneBuilder {
public:
    static void Build(SceneContext& ctx);

    // Tower geometry, in tower units. Section meshes are 20° arcs about their local z axis,
    // centred on local -y (before the stand-up turn), a ring's about its local y axis.
    static constexpr float kRingRadius = 1.2f;
    static constexpr float kGemOffset = 0.08f;  // gems sit just outside the surface
};

}  // namespace Ringtower
