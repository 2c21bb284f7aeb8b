/*
 * Carries a won level from the last ring to the end of the game. Activate moves the progress on
 * and saves it before any wait, so the record does not depend on the celebration running to its
 * end. The routine then goes through fireworks and pop-up on timed pauses, with IsInRoutine raised
 * until just before EndGame.
 */
#include "game/core/sequences/LevelWinSequence.h"

#include <algorithm>

#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/continue/WinPopup.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {
namespace {
void SetActive(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void LevelWinSequence::Awake() {
    // The win pop-up is built with the front end, after the play field.
    if (!winScreenObj) {
        auto popups = scene().FindAll<WinPopup>();
        // With none or several pop-ups the link stays null; the routine then shows nothing but
        // still keeps its pause.
        if (popups.size() == 1) winScreenObj = &popups[0]->gameObject();
    }
}

int LevelWinSequence::FireworkOrder(int rings, int floorsToFirework, bool goBottomToTop, int* out, int capacity) {
    // For 8 rings and 5 floors the order is 3, 4, 5, 6, 7, or 7 down to 3 the other way. With only
    // 3 rings the start is held at 0, giving 0, 1, 2. A full buffer cuts off the end of the order.
    int count = 0;
    if (goBottomToTop) {
        for (int i = std::max(0, rings - floorsToFirework); i < rings && count < capacity; ++i) out[count++] = i;
    } else {
        for (int i = rings - 1; i >= std::max(0, rings - floorsToFirework) && count < capacity; --i) out[count++] = i;
    }
    return count;
}

void LevelWinSequence::Activate() {
    IsInRoutine = true;
    if (PowerUps::SlowMo->Active) PowerUps::SlowMo->Cancel();
    // NextLevel has to come before SaveGame, or the record would hold the level just won.
    Levels::Manager->NextLevel();
    Core::SaveLoad->SaveGame();
    StartRoutine(WinRoutine());
}

Engine::Routine LevelWinSequence::WinRoutine() {
    CylinderManager& tower = *Core::CylinderManager;
    // This ends the spin routine instead of pausing it; SpinManager::StartNewCylinder starts a new
    // one.
    Core::SpinManager->StopSpinning();
    co_await Engine::Seconds{pauseBeforeFirstFireworks};

    SetActive(screenFlash, true);
    AudioManager::LevelWin->PlayLevelComplete();
    const int rings = tower.CylinderCount();
    // The tuning allows up to 1000 floors, so the capacity passed below is what keeps the writes
    // inside this array.
    int order[64];
    const int count = FireworkOrder(rings, floorsToFirework, goBottomToTop, order, 64);
    for (int k = 0; k < count; ++k) {
        if (Cylinder* ring = tower.CylinderAtIndex(order[k])) ring->Fireworks();
        co_await Engine::Seconds{pauseBetweenFireworks};
    }
    co_await Engine::Seconds{pauseBeforeWinScreen};

    SetActive(tower.TowerRoot(), false);
    Core::ScreenManager->HideGameUI(true);
    SetActive(screenFlash, false);
    SetActive(winScreenObj, true);
    // Activate has already moved the level index on, so it is passed without the + 1 that the
    // continue offer needs.
    if (winScreenObj)
        if (auto* popup = winScreenObj->GetComponent<WinPopup>()) popup->Setup(Levels::Manager->CurrentLevel);
    co_await Engine::Seconds{pauseOnWinScreen};

    SetActive(winScreenObj, false);
    // Lowered before EndGame, so that code run from there sees the celebration as over.
    IsInRoutine = false;
    Core::GameFlow->EndGame(true);
}

}  // namespace Ringtower
