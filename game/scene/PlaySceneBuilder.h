#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene objects of the gun, sequences, gems, lives, scoring and power-ups.
class PlaySceneBuilder {
public:
    static void Build(SceneContext& ctx);
};

}  // namespace Ringtower
