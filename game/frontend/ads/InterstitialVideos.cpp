/*
 * Asks for an interstitial once the current level reaches the set one: with the default 2, level 1
 * is skipped and 2 passes.
 */
#include "game/frontend/ads/InterstitialVideos.h"

#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/ads/AdManagerFacade.h"

namespace Ringtower {

void InterstitialVideos::TestInterstitial() {
    if (Core::AdManager->IsInterstitialLoaded() && Levels::Manager->CurrentLevel >= levelToStartShowing)
        Core::AdManager->ShowInterstitial();
}

}  // namespace Ringtower
