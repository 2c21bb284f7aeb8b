#include "game/scene/ServicesSceneBuilder.h"

#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/AdManager.h"
#include "game/frontend/ads/InterstitialVideos.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/analytics/LeaderboardManager.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "game/frontend/audio/Audio_EffectFX.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/audio/Audio_Music.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void ServicesSceneBuilder::Build(SceneContext& ctx) {
    ctx.managers->AddComponent<SaveLoad>();  // placeholder
    ctx.managers->AddComponent<PlayerStats>();  // placeholder
    ctx.managers->AddComponent<AdManager>();  // placeholder
    ctx.managers->AddComponent<ADManager>();  // placeholder
    ctx.managers->AddComponent<InterstitialVideos>();  // placeholder
    ctx.managers->AddComponent<AnalyticsManager>();  // placeholder
    ctx.managers->AddComponent<LeaderboardManager>();  // placeholder
    ctx.managers->AddComponent<AudioManager>();  // placeholder
    ctx.managers->AddComponent<Audio_CylinderEffects>();  // placeholder
    ctx.managers->AddComponent<Audio_EffectFX>();  // placeholder
    ctx.managers->AddComponent<Audio_LevelWin>();  // placeholder
    ctx.managers->AddComponent<Audio_Music>();  // placeholder
    ctx.managers->AddComponent<Audio_PaintSplat>();  // placeholder
    ctx.managers->AddComponent<Audio_Settings>();  // placeholder
}

}  // namespace Ringtower
