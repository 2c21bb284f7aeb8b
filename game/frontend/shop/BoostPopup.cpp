/*
 * A click on the buy button asks the power-up manager for the purchase: success closes the pop-up,
 * a refusal shows a hint for two seconds. The tint and the back key close it too.
 */
#include "game/frontend/shop/BoostPopup.h"

#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/PowerUps.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void BoostPopup::Awake() {
    clickableObjects = {fullScreenTintObj, buttonObj};
}

void BoostPopup::Update() {
    if (Core::ScreenManager->ConsumeBackKey()) Close();
}

void BoostPopup::OnDisable() {
    // The hint's routine dies with the pop-up; do not leave the hint up for the next opening.
    tipsRoutine_ = 0;
    if (tipsObj) tipsObj->SetActive(false);
}

void BoostPopup::ObjectClicked() {
    if (!lastClickedObject) return;
    if (lastClickedObject == fullScreenTintObj)
        Close();
    else if (lastClickedObject == buttonObj)
        TryToBuy();
}

void BoostPopup::Close() {
    gameObject().SetActive(false);
}

void BoostPopup::TryToBuy() {
    if (PowerUps::PowerUpsManager->TryToBuyPowerUp()) {
        Close();
        return;
    }
    // A second refusal stops the running hint first. Left alone, the older routine would hide the
    // hint early and clear the handle of the newer one.
    if (tipsRoutine_) StopRoutine(tipsRoutine_);
    tipsRoutine_ = StartRoutine(ShowTips());
}

Engine::Routine BoostPopup::ShowTips() {
    if (tipsObj) tipsObj->SetActive(true);
    co_await Engine::Seconds{kTipsSeconds};
    if (tipsObj) tipsObj->SetActive(false);
    tipsRoutine_ = 0;
}

}  // namespace Ringtower
