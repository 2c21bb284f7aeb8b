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

void Core::Fill(Engine::Scene& scene) {
    AdManager = &scene.FindSingle<Ringtower::AdManager>();
    AnalyticsManager = &scene.FindSingle<Ringtower::AnalyticsManager>();
    BulletManager = &scene.FindSingle<Ringtower::BulletManager>();
    ColorManager = &scene.FindSingle<Ringtower::ColorManager>();
    CylinderManager = &scene.FindSingle<Ringtower::CylinderManager>();
    DebugSettings = &scene.FindSingle<Ringtower::DebugSettings>();
    GameFlow = &scene.FindSingle<Ringtower::GameFlow>();
    GemManager = &scene.FindSingle<Ringtower::GemManager>();
    LeaderboardManager = &scene.FindSingle<Ringtower::LeaderboardManager>();
    Lives = &scene.FindSingle<Ringtower::Lives>();
    InterstitialVideos = &scene.FindSingle<Ringtower::InterstitialVideos>();
    PaintGun = &scene.FindSingle<Ringtower::PaintGun>();
    PlayerInput = &scene.FindSingle<Ringtower::PlayerInput>();
    PlayerStats = &scene.FindSingle<Ringtower::PlayerStats>();
    Pooling = &scene.FindSingle<Ringtower::Pooling>();
    RatingManager = &scene.FindSingle<Ringtower::RatingManager>();
    SaveLoad = &scene.FindSingle<Ringtower::SaveLoad>();
    Scoring = &scene.FindSingle<Ringtower::Scoring>();
    ScreenManager = &scene.FindSingle<Ringtower::ScreenManager>();
    ShopManager = &scene.FindSingle<Ringtower::ShopManager>();
    SpinManager = &scene.FindSingle<Ringtower::SpinManager>();
    TutorialManager = &scene.FindSingle<Ringtower::TutorialManager>();
}

}  // namespace Ringtower
