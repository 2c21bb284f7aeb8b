#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene objects of the front end's services: saved state, the host bridge, analytics and audio.
class ServicesSceneBuilder {
public:
    static void Build(SceneContext& ctx);
};

}  // namespace Ringtower
