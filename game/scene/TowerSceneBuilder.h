#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene objects of the levels, tower, spin and colours.
class TowerSceneBuilder {
public:
    static void Build(SceneContext& ctx);
};

}  // namespace Ringtower
