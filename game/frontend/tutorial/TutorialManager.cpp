/*
 * AbleToShowTutorial starts a routine that counts clock time and then shows the hint.
 * StopShowingTutorial hides the hint and clears the flag, which ends a waiting routine when it
 * next runs.
 */
#include "game/frontend/tutorial/TutorialManager.h"

#include "game/core/registry/Core.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {

void TutorialManager::AbleToShowTutorial() {
    isAllowedToShow = true;
    // One hint routine at a time.
    if (hintRoutine_) StopRoutine(hintRoutine_);
    hintRoutine_ = StartRoutine(HintRoutine());
}

void TutorialManager::StopShowingTutorial() {
    isAllowedToShow = false;
    if (tutorialObject) tutorialObject->SetActive(false);
}

Engine::Routine TutorialManager::HintRoutine() {
    // The wait is chosen once, as the routine begins. A wait of 0 passes the first test, so the
    // hint appears without a frame's delay.
    const double wait = Core::SaveLoad->IsANewGame() ? 0.0 : static_cast<double>(timeBeforeDisplay);
    double timer = 0;
    for (;;) {
        if (!isAllowedToShow) break;
        if (timer >= wait) {
            if (tutorialObject) tutorialObject->SetActive(true);
            break;
        }
        timer += clock().deltaTime();
        co_await Engine::NextFrame{};
    }
    hintRoutine_ = 0;
}

}  // namespace Ringtower
