#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene objects of the front end: saved state, screens, pop-ups, shop, chests, host bridge, analytics, audio, rating and widgets.
class FrontEndSceneBuilder {
public:
    static void Build(SceneContext& ctx);
};

}  // namespace Ringtower
