/*
 * Handles the press of a power-up button and switches its face between the owned number and the
 * buy-more badge. A press asks PowerUpsManager to take one from the count, and only if that works
 * runs the PowerUpClicked of the derived button. The counts live in the manager; the button merely
 * shows what it is told.
 */
#include "game/core/powerups/PowerUpBase.h"

#include <string>

#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {
void SetActive(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void PowerUpBase::ShowCount(int count) {
    if (numRemainingText) numRemainingText->SetText(std::to_string(count));
}

void PowerUpBase::Setup(int count) {
    if (count <= 0) {
        SetActive(numRemainingObj, false);
        SetActive(buyMoreObj, true);
        return;
    }
    ShowCount(count);
    SetActive(numRemainingObj, true);
    SetActive(buyMoreObj, false);
}

// Does not test for zero as Setup does, so callers pass a total above 0.
void PowerUpBase::AddToCount(int newValue) {
    ShowCount(newValue);
    SetActive(numRemainingObj, true);
    SetActive(buyMoreObj, false);
}

void PowerUpBase::Clicked() {
    if (Sequences::LevelWin->IsInRoutine) return;
    PowerUpsManager& manager = *PowerUps::PowerUpsManager;
    if (manager.IsAnyActive()) {
        // While slow motion runs, a press goes straight to the button's action without using up a
        // power-up; this is how the slow-motion button cancels.
        if (PowerUps::SlowMo->Active) PowerUpClicked();
        return;
    }
    // Three results: above 0, act and show the new number; 0, the last one was used, so act and
    // then show the badge; -1, nothing was taken, so skip the action, show the badge and also turn
    // on boostObj.
    const int remaining = manager.TryToUsePowerUp(this);
    if (remaining >= 0) {
        PowerUpClicked();
        if (remaining > 0) {
            ShowCount(remaining);
            return;
        }
    }
    SetActive(numRemainingObj, false);
    SetActive(buyMoreObj, true);
    if (remaining < 0) SetActive(boostObj, true);
}

}  // namespace Ringtower
