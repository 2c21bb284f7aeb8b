/*
 * Sends a click on a bottom-bar button first to the advert host, then to the screen manager with
 * this button's page position. Lighting is separate: a click does not change it here, and
 * MakeActive and MakeInactive must be called for that.
 */
#include "game/frontend/screens/Btn_FrontEndNavigation.h"

#include "game/core/registry/Core.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void Btn_FrontEndNavigation::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_FrontEndNavigation::MakeActive() {
    if (activeObj) activeObj->SetActive(true);
}

void Btn_FrontEndNavigation::MakeInactive() {
    if (activeObj) activeObj->SetActive(false);
}

void Btn_FrontEndNavigation::OnClick() {
    if (ADManager::Instance) TryHostCall("Btn_FrontEndNavigation", [] { ADManager::Instance->ShowCustom(false); });
    Core::ScreenManager->GotoScreenAtPosition(frontEndRectMinXForThisScreen);
}

}  // namespace Ringtower
