#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "game/core/gun/Btn_RegisterFireTap.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "tests/support/game/GameSceneFixture.h"

namespace RingtowerTest {

// Plays the real scene by hand: taps on the play area through the pointer, and a tower held
// still and turned so that a chosen section is in front.
class PlayFixture : public GameSceneFixture {
protected:
    // A new scene over a fresh data folder: a new player again, whose first level starts by itself.
    void BuildFresh(std::uint64_t seed = 1, const std::string& contentDir = RINGTOWER_TEST_CONTENT_DIR) {
        game.reset();
        fresh_ = std::make_unique<TempDir>();
        Ringtower::GameSceneOptions options;
        options.seed = seed;
        options.contentDir = contentDir;
        options.dataDir = fresh_->path();
        game = std::make_unique<Ringtower::GameScene>(options);
    }

    // The saved state is loaded two frames after start and the first level starts 2.5 s later:
    // a change made in between applies to that level.
    void BeforeFirstLevel(const std::function<void()>& change) {
        ASSERT_TRUE(StepUntil([&] { return scene().clock().frameCount() >= 3; }));
        change();
    }

    Ringtower::PaintGun& Gun() { return *Ringtower::Core::PaintGun; }
    Ringtower::BulletManager& Balls() { return *Ringtower::Core::BulletManager; }
    Ringtower::LevelManager& LevelState() { return *Ringtower::Levels::Manager; }
    Ringtower::CylinderManager& Tower() { return *Ringtower::Core::CylinderManager; }
    Ringtower::Cylinder& Ring() { return *Tower().CurrentCylinder; }
    Ringtower::CylinderSection& Section(int i) { return *Ring().cylinderSections.at(static_cast<std::size_t>(i)); }

    bool CanShoot() { return Ringtower::Core::PlayerInput->CanFire() && Gun().IsOn(); }

    // A new player's first level starts by itself; waits until its first ring takes shots.
    void PlayUntilFiring() {
        ASSERT_TRUE(StepUntil([&] { return CanShoot(); }, 60 * 30));
    }

    // The pointer at the middle of the screen, where the play area is.
    void PointerDown() { scene().input().SetPointer(true, scene().input().screenSize() * 0.5f); }
    void PointerUp() { scene().input().SetPointer(false, scene().input().screenSize() * 0.5f); }
    void Tap() {
        PointerDown();
        Step();
        PointerUp();
        Step();
    }

    float Travel() { return Gun().timeBetweenAnimStartAndHit; }
    // Enough frames for a ball fired now to land.
    void WaitForLanding() { StepSeconds(Travel() + 2.0 / 60.0); }

    // Holds the tower still so that the section in front stays put.
    void HoldSpin() { Ringtower::Core::SpinManager->PauseSpin(true); }

    int FrontIndex() {
        Ringtower::CylinderSection* front = Tower().FrontSection();
        const auto& list = Ring().cylinderSections;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == front) return static_cast<int>(i);
        return -1;
    }

    // Turns the tower root to the middle of the angles at which section i is in front.
    void Face(int i) {
        Engine::Transform& root = Tower().TowerRoot()->transform();
        std::vector<int> hits;
        for (int yaw = 0; yaw < 720; ++yaw) {
            root.SetLocalEulerAngles({0, static_cast<float>(yaw % 360), 0});
            if (FrontIndex() == i) hits.push_back(yaw);
        }
        ASSERT_FALSE(hits.empty()) << "section " << i << " is never in front";
        // Two turns were scanned, so a run that wraps through 0 shows whole in the second one.
        int bestStart = hits[0], bestLen = 1, start = hits[0], len = 1;
        for (std::size_t k = 1; k < hits.size(); ++k) {
            if (hits[k] == hits[k - 1] + 1) {
                ++len;
            } else {
                start = hits[k];
                len = 1;
            }
            if (len > bestLen) {
                bestLen = len;
                bestStart = start;
            }
        }
        root.SetLocalEulerAngles({0, static_cast<float>((bestStart + bestLen / 2) % 360), 0});
        ASSERT_EQ(FrontIndex(), i);
    }

    // Holds the tower, faces section i, taps and lets the ball land.
    void ShootAt(int i) {
        HoldSpin();
        Face(i);
        Tap();
        WaitForLanding();
    }

    // Plays good shots until the level is won (the win sequence has begun).
    void WinLevel();

    // An unpainted section, or -1.
    int Unpainted(int after = -1) {
        const auto& list = Ring().cylinderSections;
        for (int i = after + 1; i < static_cast<int>(list.size()); ++i)
            if (!list[static_cast<std::size_t>(i)]->IsHit) return i;
        return -1;
    }

private:
    std::unique_ptr<TempDir> fresh_;
};

inline void PlayFixture::WinLevel() {
    for (int shot = 0; shot < 400; ++shot) {
        if (Ringtower::Sequences::LevelWin->IsInRoutine) return;
        if (!StepUntil([&] { return CanShoot() || Ringtower::Sequences::LevelWin->IsInRoutine; }, 60 * 10)) break;
        if (Ringtower::Sequences::LevelWin->IsInRoutine) return;
        ShootAt(Unpainted());
    }
    FAIL() << "the level was not won";
}

}  // namespace RingtowerTest
