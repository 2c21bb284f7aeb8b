#pragma once
#include <cmath>

#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "platform/engine/core/GameObject.h"
#include "tests/support/game/GameSceneFixture.h"

namespace RingtowerTest {

// The real scene with the new player's first game under way.
class TowerFixture : public GameSceneFixture {
protected:
    Ringtower::CylinderManager& tower() { return *Ringtower::Core::CylinderManager; }
    Ringtower::SpinManager& spin() { return *Ringtower::Core::SpinManager; }
    Engine::Transform& root() { return tower().TowerRoot()->transform(); }

    // Steps until the level intro has built the first ring.
    bool WaitForFirstRing() {
        return StepUntil([&] { return tower().CylinderCount() == 1; }, 60 * 10);
    }
    // Ends the spin and puts the tower at this yaw, so a test can place sections by hand.
    void HoldTowerAt(float yaw) {
        spin().StopSpinning();
        Step(2);
        root().SetLocalEulerAngles({0, yaw, 0});
    }
    int IndexOf(const Ringtower::CylinderSection* section) {
        const auto& list = tower().CurrentCylinder->cylinderSections;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == section) return static_cast<int>(i);
        return -1;
    }
    // Shortest signed difference b - a of two yaws, in degrees.
    static float YawDelta(float a, float b) {
        float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
        return d;
    }
};

}  // namespace RingtowerTest
