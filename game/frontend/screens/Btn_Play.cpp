/*
 * Makes the advert requests on a click and then starts the game.
 */
#include "game/frontend/screens/Btn_Play.h"

#include "game/core/flow/GameFlow.h"
#include "game/core/registry/Core.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"

namespace Ringtower {

void Btn_Play::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_Play::OnClick() {
    if (ADManager::Instance) {
        TryHostCall("Btn_Play", [] { ADManager::Instance->ShowBanner(false); });
        TryHostCall("Btn_Play", [] { ADManager::Instance->ShowCustom(true); });
    }
    // Kept outside the check so that play also works without an ADManager.
    Core::GameFlow->StartGame();
}

}  // namespace Ringtower
