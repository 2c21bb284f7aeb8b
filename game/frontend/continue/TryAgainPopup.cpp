/*
 * Runs the offer shown after a lost level. Enabling the pop-up starts Countdown, which takes the
 * continue button away when time is up. ObjectClicked sends restart and back through a save and a
 * hide to GameFlow, and continue to the ad facade. From then on ignoreClicks blocks all three
 * buttons until LoadingVideoIsDoneAndReenable or the next enabling clears it.
 */
#include "game/frontend/continue/TryAgainPopup.h"

#include <algorithm>
#include <cmath>

#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/ads/AdManagerFacade.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

void TryAgainPopup::Awake() {
    // Copies the pointers, so the scene fields must be set by now.
    clickableObjects = {restartObj, continueObj, backObj};
}

void TryAgainPopup::SetLabel(Engine::Text* text, const char* value) {
    if (text) text->SetText(value);
}

void TryAgainPopup::Setup(int levelNumber) {
    SetLabel(continueText, "继续");
    if (levelText) levelText->SetText(GameFlow::LevelLabel(levelNumber - 1));
    const bool offer = Levels::Manager->ContinueAvailable && Core::AdManager->IsRewardedVideoLoaded();
    if (continueObj) continueObj->SetActive(offer);
}

void TryAgainPopup::OnEnable() {
    // Closing during a pending video leaves this set; without the reset the reopened pop-up would
    // ignore clicks.
    ignoreClicks = false;
    StartRoutine(Countdown());
}

void TryAgainPopup::Update() {
    // The back key leaves the offer even while a video is pending.
    if (Core::ScreenManager->ConsumeBackKey()) Back();
}

Engine::Routine TryAgainPopup::Countdown() {
    SetLabel(continueText, "继续");
    SetLabel(bigContinueText, "继续?");
    if (continueObj) continueObj->SetActive(true);
    if (circleObj) circleObj->SetActive(true);
    double remaining = kCountdownSeconds;
    while (remaining > 0) {
        remaining -= clock().deltaTime();
        if (timerText) {
            // Rounded up, so 9.98 s left reads 10 and 0.4 s reads 1.
            timerScratch_ = std::to_string(static_cast<int>(std::ceil(remaining)));
            timerText->SetText(timerScratch_);
        }
        // The circle empties over the last eight seconds: 10 s gives 1.25, clamped to full, and 4
        // s gives 0.5. The clamp also catches the last pass, where remaining can fall below zero.
        if (circle) circle->SetFillAmount(std::clamp(static_cast<float>(remaining * 0.125), 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    SetLabel(timerText, "");
    SetLabel(bigContinueText, "游戏结束");
    if (continueObj) continueObj->SetActive(false);
    if (circleObj) circleObj->SetActive(false);
}

void TryAgainPopup::ObjectClicked() {
    if (ignoreClicks || !lastClickedObject) return;
    if (lastClickedObject == restartObj) {
        Restart();
    } else if (lastClickedObject == continueObj) {
        SetLabel(continueText, "加载");
        // Set before the request, so that a reenable arriving within the call is not overwritten.
        ignoreClicks = true;
        WatchVideo();
    } else if (lastClickedObject == backObj) {
        Back();
    }
}

void TryAgainPopup::Restart() {
    Core::SaveLoad->SaveGame();
    gameObject().SetActive(false);
    Core::GameFlow->RestartGame();
}

void TryAgainPopup::Back() {
    Core::SaveLoad->SaveGame();
    gameObject().SetActive(false);
    Core::GameFlow->EndGame(false);
}

void TryAgainPopup::WatchVideo() {
    Core::AdManager->ShowContinueVideo();
}

void TryAgainPopup::LoadingVideoIsDoneAndReenable() {
    SetLabel(continueText, "继续");
    ignoreClicks = false;
}

}  // namespace Ringtower
