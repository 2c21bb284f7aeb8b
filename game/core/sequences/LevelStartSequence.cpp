/*
 * Stages the start of a level: Run fills the labels and starts one intro routine, which shows a
 * card, brings in the first ring and finally opens fire. The game serial is passed in at the start
 * and checked again after the waits, so an intro whose game has ended goes no further. A new Run
 * stops the intro before it, which keeps a single routine in charge of running_.
 */
#include "game/core/sequences/LevelStartSequence.h"

#include <string>

#include "game/core/flow/GameFlow.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/sequences/SequenceGuard.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/screens/ScreenManager.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

void LevelStartSequence::Run() {
    const LevelManager& levels = *Levels::Manager;
    if (levelText) levelText->SetText(GameFlow::LevelLabel(levels.CurrentLevel));
    const std::string goal = std::to_string(levels.TotalFloors);
    if (goalText) goalText->SetText(goal);
    if (bossGoalText) bossGoalText->SetText(goal);
    // A restart replaces an intro still running for the previous attempt.
    if (introRoutine_) StopRoutine(introRoutine_);
    introRoutine_ = 0;
    // Raised only after the old intro is stopped, since that intro's RunningFlag clears the same
    // member as it goes.
    running_ = true;
    introRoutine_ = StartRoutine(IntroRoutine(Core::BulletManager->GameSerial()));
    // Without a routine there is no RunningFlag to lower the flag, so it is done here.
    if (!introRoutine_) running_ = false;
}

namespace {
// Clears the running flag however the intro ends: done, left for a newer game, or stopped.
struct RunningFlag {
    // Refers to the component's own member, so the component has to outlive the routine.
    bool& flag;
    ~RunningFlag() { flag = false; }
};
}  // namespace

Engine::Routine LevelStartSequence::IntroRoutine(std::uint64_t game) {
    RunningFlag running{running_};
    Core::ScreenManager->HideGameUI(true);
    co_await Engine::NextFrame{};
    co_await Engine::Seconds{pauseBeforeScreenAppears};
    if (SequenceGuard::Stale(game)) co_return;

    const bool boss = Levels::BossLevels->IsBossLevel();
    const float cardTime = boss ? pauseAfterBossScreenAppears : pauseAfterScreenAppears;
    Engine::GameObject* card = boss ? levelStartBoss : levelStartScreen;
    if (boss && bossNameText) bossNameText->SetText(Levels::BossLevels->BossName());
    if (card) card->SetActive(true);

    // The card stays its time, or until the player lets go of the screen.
    float elapsed = 0;
    // Time is added before the wait: a card time of 1.5 with frames of 0.5 stays for three frames.
    // A card time of 0 skips the loop, and the card is hidden again without a frame in between.
    while (elapsed < cardTime) {
        elapsed += clock().deltaTime();
        if (scene().input().pointerReleased()) break;
        co_await Engine::NextFrame{};
        if (SequenceGuard::Stale(game)) co_return;
    }

    if (card) card->SetActive(false);
    co_await Engine::Seconds{pauseBeforeTowerAnim};
    if (SequenceGuard::Stale(game)) co_return;

    Core::CylinderManager->NewCylinder(true);
    if (towerStartAnim) towerStartAnim->Play();
    Core::ScreenManager->HideGameUI(false);
    co_await Engine::Seconds{pauseBeforeInputAllowed};
    if (SequenceGuard::Stale(game)) co_return;

    Core::PaintGun->ShowLoadObject(true);
    Core::PlayerInput->StartFiring();
    Core::TutorialManager->AbleToShowTutorial();
    // Forgets the handle, so that a later Run does not try to stop an intro that has already
    // finished.
    introRoutine_ = 0;
}

}  // namespace Ringtower
