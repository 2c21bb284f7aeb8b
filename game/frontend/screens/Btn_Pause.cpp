/*
 * Opens the pause pop-up from a click or the back key, both through TryToPause, after making two
 * advert requests if an ADManager exists.
 */
#include "game/frontend/screens/Btn_Pause.h"

#include "game/core/registry/Core.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void Btn_Pause::Awake() {
    onClick.AddListener([this] { TryToPause(); });
}

void Btn_Pause::Update() {
    if (Core::ScreenManager->ConsumeBackKey()) TryToPause();
}

void Btn_Pause::TryToPause() {
    // While the win routine runs, neither adverts nor pop-up appear. A back key press has already
    // been consumed by then.
    if (Sequences::LevelWin && Sequences::LevelWin->IsInRoutine) return;
    if (ADManager::Instance) {
        TryHostCall("Btn_Pause", [] { ADManager::Instance->ShowCustom(false); });
        TryHostCall("Btn_Pause", [] { ADManager::Instance->ShowVideo({}, {}, true); });
    }
    if (pauseMenuPopup) pauseMenuPopup->SetActive(true);
}

}  // namespace Ringtower
