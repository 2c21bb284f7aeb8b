#pragma once
#include "game/scene/SceneContext.h"

namespace Ringtower {

// Builds the scene objects of the front end: screens, pop-ups, continue offer, shop, chests, rating and widgets.
class FrontEndSceneBuilder {
public:
    static void Build(SceneContext& ctx);
};

}  // namespace Ringtower
