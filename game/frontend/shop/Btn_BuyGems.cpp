/*
 * A click asks the ad manager for a video and passes it a callback, made once in Awake, that
 * awards the gems. Without an ad manager nothing happens.
 */
#include "game/frontend/shop/Btn_BuyGems.h"

#include "game/core/gems/GemManager.h"
#include "game/core/registry/Core.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"

namespace Ringtower {

void Btn_BuyGems::Awake() {
    onClick.AddListener([this] { OnClick(); });
    onReward_ = [] { Core::GemManager->AwardGems(kGemsForVideo); };
}

void Btn_BuyGems::OnClick() {
    if (ADManager::Instance)
        TryHostCall("Btn_BuyGems", [this] { ADManager::Instance->ShowVideo(onReward_, {}, false); });
}

}  // namespace Ringtower
