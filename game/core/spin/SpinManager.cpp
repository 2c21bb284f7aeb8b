#include "game/core/spin/SpinManager.h"

#include <algorithm>

#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/tower/CylinderManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/time/Clock.h"

namespace Ringtower {
namespace {
float WrapYaw(float yaw) {
    while (yaw > 180.0f) yaw -= 360.0f;
    while (yaw <= -180.0f) yaw += 360.0f;
    return yaw;
}
}  // namespace

void SpinManager::Reset() {
    isClockwise = true;
    stopSpin = true;
    // A restart still waiting its frame belongs to the previous game's ring.
    if (restartRoutine_ != 0) StopRoutine(restartRoutine_);
    restartRoutine_ = 0;
    pauseSpin = false;
    SpeedUp();
}

void SpinManager::SpeedUp() {
    currentSpeed = Levels::Difficulty->CalculateSpeed();
}

void SpinManager::StartNewCylinder(Cylinder* /*ring*/) {
    const LevelDataRotation& pattern = Levels::Data->GetRotation();
    currentRotationCurve = pattern.Rotation;
    changeDirectionTimes = pattern.CheckRotationTimes;
    forceDirectionChanges = pattern.ForceDirectionChanges;
    sequenceTime = pattern.SequenceTime;
    directionTimeIndex = 0;
    activeCylinder = Core::CylinderManager->TowerRoot();
    if (restartRoutine_ != 0) StopRoutine(restartRoutine_);
    restartRoutine_ = StartRoutine(RestartRoutine());
}

Engine::Routine SpinManager::RestartRoutine() {
    stopSpin = true;
    co_await Engine::NextFrame{};  // a spin routine still running sees the flag and ends
    restartRoutine_ = 0;
    rotationProgress = 0;
    // Belt and braces: never two routines turning the tower.
    if (spinRoutine_ != 0) StopRoutine(spinRoutine_);
    spinRoutine_ = StartRoutine(SpinRoutine());
}

void SpinManager::TurnTower(float step) {
    Engine::Transform& root = activeCylinder->transform();
    const Engine::Quaternion& q = root.localRotation;
    // Reading the yaw back from the rotation costs three inverse trigonometric calls; while
    // nothing else has turned the tower the yaw set last frame is still the right one.
    const bool unchanged = q.x == applied_.x && q.y == applied_.y && q.z == applied_.z && q.w == applied_.w;
    Engine::Vector3 euler = unchanged ? appliedEuler_ : root.localEulerAngles();
    euler.y = WrapYaw(euler.y + step);
    root.localRotation = euler.x == 0 && euler.z == 0 ? Engine::Quaternion::AngleAxis(euler.y, Engine::Vector3::Up())
                                                      : Engine::Quaternion::Euler(euler);
    applied_ = root.localRotation;
    appliedEuler_ = euler;
}

float SpinManager::Yaw() const {
    if (!activeCylinder) return 0;
    return WrapYaw(activeCylinder->transform().localEulerAngles().y);
}

void SpinManager::CheckDirection(float progress) {
    if (changeDirectionTimes.empty() || directionTimeIndex >= static_cast<int>(changeDirectionTimes.size())) return;
    if (progress < changeDirectionTimes[static_cast<std::size_t>(directionTimeIndex)]) return;
    if (forceDirectionChanges) {
        isClockwise = !isClockwise;
    } else {
        isClockwise = random().Value() < 0.5f;
    }
    ++directionTimeIndex;
}

Engine::Routine SpinManager::SpinRoutine() {
    stopSpin = false;
    rotationProgress = 0;
    for (;;) {
        if (stopSpin) break;
        if (!pauseSpin && activeCylinder) {
            const float dt = clock().deltaTime();
            rotationProgress += sequenceTime > 0 ? dt / sequenceTime : 0;
            if (rotationProgress > 1) {
                rotationProgress -= 1;
                directionTimeIndex = 0;
            }
            const float factor = currentRotationCurve.Evaluate(rotationProgress);
            CheckDirection(rotationProgress);
            // Never a section or more in one frame, whatever the speed and the frame rate: a
            // larger step can leave sections that never come in front of the gun.
            float step = std::clamp(factor * dt * currentSpeed, -kMaxTurnPerFrame, kMaxTurnPerFrame);
            if (!isClockwise) step = -step;
            TurnTower(step);
        }
        co_await Engine::NextFrame{};
    }
    spinRoutine_ = 0;
}

}  // namespace Ringtower
