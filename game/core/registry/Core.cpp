/*
 * Connects the static manager slots to the components of a scene and disconnects them again. One
 * list, Slots, names the slots, and Fill and Clear each walk it with their own action, so the two
 * cannot drift apart. Code elsewhere uses the slots without null checks, so it must run after Fill
 * and before Clear.
 */
#include "game/core/registry/Core.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/gems/GemManager.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/lives/Lives.h"
#include "game/core/pool/Pooling.h"
#include "game/core/scoring/Scoring.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/ads/AdManagerFacade.h"
#include "game/frontend/ads/InterstitialVideos.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/analytics/LeaderboardManager.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/screens/ScreenManager.h"
#include "game/frontend/shop/ShopManager.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

// A new manager needs a visit line here besides its field in the header; without it the slot stays
// null after Fill. The template can stay in this source file because its only callers, Fill and
// Clear, are here too.
template <class Visit>
void Core::Slots(Visit&& visit) {
    visit(AdManager);
    visit(AnalyticsManager);
    visit(BulletManager);
    visit(ColorManager);
    visit(CylinderManager);
    visit(DebugSettings);
    visit(GameFlow);
    visit(GemManager);
    visit(LeaderboardManager);
    visit(Lives);
    visit(InterstitialVideos);
    visit(PaintGun);
    visit(PlayerInput);
    visit(PlayerStats);
    visit(Pooling);
    visit(RatingManager);
    visit(SaveLoad);
    visit(Scoring);
    visit(ScreenManager);
    visit(ShopManager);
    visit(SpinManager);
    visit(TutorialManager);
}

void Core::Fill(Engine::Scene& scene) {
    // T is deduced from each slot's pointer type, so one lambda looks up a different component
    // class per slot. The slot is taken by reference; by value, only a copy would be set.
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

// Only the pointers are reset; the components themselves are not destroyed here.
void Core::Clear() {
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
