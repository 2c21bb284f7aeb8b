#include "game/scene/FrontEndSceneBuilder.h"

#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/screens/ScreenManager.h"
#include "game/frontend/shop/ShopManager.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void FrontEndSceneBuilder::Build(SceneContext& ctx) {
    ctx.managers->AddComponent<ScreenManager>();  // placeholder
    ctx.managers->AddComponent<RatingManager>();  // placeholder
    ctx.managers->AddComponent<TutorialManager>();  // placeholder
    ctx.managers->AddComponent<DebugSettings>();  // placeholder
    ctx.managers->AddComponent<ShopManager>();  // placeholder
    ctx.managers->AddComponent<Chests>();  // placeholder
    ctx.managers->AddComponent<Chests_LevelUnlocks>();  // placeholder
    ctx.managers->AddComponent<Chests_Manager>();  // placeholder
    ctx.managers->AddComponent<Chests_Opening>();  // placeholder
}

}  // namespace Ringtower
