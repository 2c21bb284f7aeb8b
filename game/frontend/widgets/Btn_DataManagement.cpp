/*
 * A click calls showPrivacy on the ad manager through TryHostCall, and does nothing without an ad
 * manager.
 */
#include "game/frontend/widgets/Btn_DataManagement.h"

#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"

namespace Ringtower {

void Btn_DataManagement::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_DataManagement::OnClick() {
    if (ADManager::Instance) TryHostCall("Btn_DataManagement", [] { ADManager::Instance->showPrivacy(); });
}

}  // namespace Ringtower
