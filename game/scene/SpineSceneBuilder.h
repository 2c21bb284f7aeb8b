#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene's roots, the registries, the game flow and the pool.
class SpineSceneBuilder {
public:
    static void Build(SceneContext& ctx);
};

}  // namespace Ringtower
