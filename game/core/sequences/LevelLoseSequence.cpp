/*
 * Holds a lost level between the losing hit and the continue. Activate records the section, the
 * ball count and the game serial, then starts a routine that stops the tower and opens the offer
 * after a pause. ContinueLevel uses those records to resume play in place.
 */
#include "game/core/sequences/LevelLoseSequence.h"

#include "game/core/flow/GameFlow.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/sequences/SequenceGuard.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void LevelLoseSequence::Awake() {
    // The continue offer is built with the front end, after the play field.
    if (!loseScreenObject) {
        auto popups = scene().FindAll<TryAgainPopup>();
        // Linked only when exactly one pop-up exists; otherwise the field stays null and the offer
        // steps are passed over.
        if (popups.size() == 1) loseScreenObject = &popups[0]->gameObject();
    }
}

bool LevelLoseSequence::IsWaitingForContinue() const {
    // Only a continue clears waiting_, so the serial and the running check are what end the wait
    // when the game is restarted or left.
    return waiting_ && lostGame_ == Core::BulletManager->GameSerial() && Core::GameFlow->IsGameRunning();
}

void LevelLoseSequence::Activate(CylinderSection* hitSection) {
    badHitSection = hitSection;
    BulletManager& bullets = *Core::BulletManager;
    // With 2 balls left, 3 are kept for the continue, and each RefundBall call during the wait
    // adds one more.
    bulletstoContinueWith = bullets.BulletsRemaining + 1;
    waiting_ = true;
    offerShown_ = false;
    lostGame_ = bullets.GameSerial();
    ++losses_;
    Core::PlayerInput->StopFiring();
    StartRoutine(LoseRoutine(lostGame_));
}

Engine::Routine LevelLoseSequence::LoseRoutine(std::uint64_t game) {
    Core::SpinManager->PauseSpin(true);
    co_await Engine::Seconds{pauseBeforeContinueScreen};
    // A continue made during the pause clears waiting_, and the offer must not open over resumed
    // play.
    if (SequenceGuard::Stale(game) || !waiting_) co_return;
    if (loseScreenObject) {
        loseScreenObject->SetActive(true);
        // The pop-up gets the level index plus one: index 4 is passed as 5.
        if (auto* popup = loseScreenObject->GetComponent<TryAgainPopup>())
            popup->Setup(Levels::Manager->CurrentLevel + 1);
    }
    Core::ScreenManager->HideGameUI(true);
    offerShown_ = true;
}

void LevelLoseSequence::ContinueLevel() {
    waiting_ = false;
    offerShown_ = false;
    ++continues_;
    if (badHitSection) badHitSection->Repaint();
    Core::BulletManager->RestoreBullets(bulletstoContinueWith);
    Core::Lives->AddLife();
    if (loseScreenObject) loseScreenObject->SetActive(false);
    Core::ScreenManager->HideGameUI(false);
    if (Engine::GameObject* root = Core::CylinderManager->TowerRoot()) root->SetActive(true);
    Core::SpinManager->PauseSpin(false);
    Core::PlayerInput->StartFiring();
}

}  // namespace Ringtower
