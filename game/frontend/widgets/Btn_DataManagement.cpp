#include "game/frontend/widgets/Btn_DataManagement.h"

#include "game/frontend/ads/ADManager.h"

namespace Ringtower {

void Btn_DataManagement::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_DataManagement::OnClick() {
    if (ADManager::Instance) ADManager::Instance->showPrivacy();
}

}  // namespace Ringtower
