/*
 * Opening and closing run on the object's active state: OnEnable saves the time scale and stops
 * the clock, OnDisable puts the scale back, and Resume just deactivates the object. Clicks and the
 * back key end in Resume or Restart.
 */
#include "game/frontend/screens/PauseMenu.h"

#include "game/core/flow/GameFlow.h"
#include "game/core/registry/Core.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {

void PauseMenu::Awake() {
    clickableObjects = {continueObj, restartObj, backgroundObj};
}

void PauseMenu::OnEnable() {
    timescaleBeforePause = clock().timeScale();
    clock().SetTimeScale(0);
    if (gameScreen) gameScreen->SetActive(false);
}

void PauseMenu::OnDisable() {
    clock().SetTimeScale(timescaleBeforePause);
}

void PauseMenu::Update() {
    if (Core::ScreenManager->ConsumeBackKey()) Resume();
}

void PauseMenu::ObjectClicked() {
    if (!lastClickedObject) return;
    if (lastClickedObject == continueObj || lastClickedObject == backgroundObj)
        Resume();
    else if (lastClickedObject == restartObj)
        Restart();
}

void PauseMenu::Resume() {
    gameObject().SetActive(false);
    if (gameScreen) gameScreen->SetActive(true);
}

void PauseMenu::Restart() {
    // The menu is closed and the game screen brought back before the run is ended.
    Resume();
    Core::GameFlow->EndGame(false);
}

}  // namespace Ringtower
