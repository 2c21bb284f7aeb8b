/*
 * Runs the game's life cycle from loading the save, through the start and end of each game, back
 * to the front end. Start launches LoadRoutine, which leaves a returning player on the front end
 * and takes a new one straight into StartGame. EndGame and RestartGame both pass through
 * FinaliseGame, which stops play and saves. After EndGame, a routine holds the front end back
 * until the rating popup has closed. Waiting is done in coroutines, so frames go on meanwhile.
 */
#include "game/core/flow/GameFlow.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/gems/GemManager.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/lives/Lives.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Sequences.h"
#include "game/core/scoring/Scoring.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/HostCall.h"
#include "game/frontend/ads/InterstitialVideos.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {
void SetActive(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

std::string GameFlow::LevelLabel(int levelIndex) {
    // Indices count from zero, so index 0 is shown as 1. Widening before the addition keeps the
    // largest int from overflowing.
    return "关卡 " + std::to_string(static_cast<long long>(levelIndex) + 1);
}

void GameFlow::Start() {
    SetActive(loadingScreen, true);
    StartRoutine(LoadRoutine());
}

void GameFlow::ShowLevelButton() {
    std::string label = LevelLabel(Levels::Manager->CurrentLevel);
    if (levelText) levelText->SetText(label);
    if (bossLevelText) bossLevelText->SetText(label);
    SetActive(bossButtonObj, Levels::BossLevels->IsBossLevel());
}

Engine::Routine GameFlow::LoadRoutine() {
    // Taken before loading, so the time spent loading counts towards a new player's
    // kNewPlayerDelay.
    const double startTime = clock().time();
    co_await Engine::NextFrame{};

    SaveLoad& save = *Core::SaveLoad;
    bool hasSavedGame = false;
    {
        // The block ends this object's life before the next co_await, so it is not held across a
        // suspended frame.
        auto together = save.SaveTogether();
        hasSavedGame = save.LoadGame();
        save.LoadShopItems();
        save.LoadPlayerData();
        save.LoadLives();
        save.LoadHasRated();
    }
    co_await Engine::NextFrame{};

    ShowLevelButton();
    Core::ScreenManager->ShowFrontEndScreens(true);

    if (hasSavedGame) {
        SetActive(loadingScreen, false);
        co_return;
    }
    while (clock().time() - startTime < kNewPlayerDelay) co_await Engine::NextFrame{};
    // The game starts while the loading screen is still up, so the change from front end to game
    // happens behind it.
    StartGame();
    SetActive(loadingScreen, false);
}

// Serves the first game, later games and restarts alike, so the managers are reset here before
// LevelStart runs.
void GameFlow::StartGame() {
    Core::Scoring->ResetScore();
    isGameRunning = true;
    Core::ScreenManager->ShowFrontEndScreens(false);
    Levels::Manager->Reset();
    Core::GemManager->Reset();
    Core::BulletManager->Reset();
    Core::SpinManager->Reset();
    Core::CylinderManager->Reset();
    Core::AnalyticsManager->ResetContinues();
    Core::Lives->SetLivesForLevel();
    Core::ColorManager->EnterLevel();
    Sequences::LevelStart->Run();
    SetActive(buttonLevelUpObj, false);
    Core::PlayerStats->AddAttempt();
    Core::PlayerStats->SetStartTime();
}

void GameFlow::EndGame(bool wasWon) {
    if (ADManager::Instance) TryHostCall("EndGame", [] { ADManager::Instance->ShowCustom(false); });
    if (wasWon) {
        Core::PlayerStats->AddSuccess();
        if (Levels::BossLevels->IsBossLevelPreviously()) {
            Core::PlayerStats->AddBossBeaten();
            // CurrentLevel counts from zero: the popup needs at least 9, which the button labels
            // as 10. It must be opened before WaitUntilPopupsAreClosed starts, or that routine
            // would find nothing to wait for.
            if (Levels::Manager->CurrentLevel > 8 && !Core::RatingManager->HasRatedGame())
                Core::RatingManager->ShowPopup();
        }
    } else {
        Core::PlayerStats->AddFail();
    }
    Core::PlayerStats->UpdateUI();
    FinaliseGame();
    StartRoutine(WaitUntilPopupsAreClosed(wasWon));
}

void GameFlow::FinaliseGame() {
    if (PowerUps::SlowMo->Active) PowerUps::SlowMo->Cancel();
    isGameRunning = false;
    if (Engine::GameObject* root = Core::CylinderManager->TowerRoot()) root->SetActive(true);
    Core::PaintGun->ShowLoadObject(false);
    // The end time is set before the block below, so SavePlayerData runs with it already recorded.
    Core::PlayerStats->SetEndTime();
    {
        auto together = Core::SaveLoad->SaveTogether();
        Core::SaveLoad->SavePlayerData();
        Core::SaveLoad->SaveGame();
    }
    // Comes after the save calls, so they have been made before any interstitial is considered.
    Core::InterstitialVideos->TestInterstitial();
}

// Giving up a running game counts as a fail, and StartGame then adds a new attempt. EndGame is
// bypassed, so neither the popup wait nor the front end comes between the two games.
void GameFlow::RestartGame() {
    Core::PlayerStats->AddFail();
    FinaliseGame();
    StartGame();
}

// Passes straight through when no rating popup is up. A loss ends with the front end; only a win
// goes on to the level button.
Engine::Routine GameFlow::WaitUntilPopupsAreClosed(bool wasWon) {
    while (Core::RatingManager->IsShowingRatingPopup()) co_await Engine::NextFrame{};
    Core::ScreenManager->ShowFrontEndScreens(true);
    if (wasWon) co_await DoLevelButtonUpdate();
}

Engine::Routine GameFlow::DoLevelButtonUpdate() {
    Chests::LevelUnlock->CheckIfReadyToUnlock();
    // The button keeps its old label during this wait, so the new label, the level-up object and
    // the sound arrive together.
    co_await Engine::Seconds{buttonAnimWait};
    SetActive(buttonLevelUpObj, true);
    ShowLevelButton();
    AudioManager::LevelWin->PlayButtonChange();
}

}  // namespace Ringtower
