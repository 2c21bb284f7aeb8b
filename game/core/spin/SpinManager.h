#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/AnimationCurve.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

class Cylinder;

// Turns the tower root about its vertical axis by the ring's rotation pattern, on scaled time.
class SpinManager : public Engine::Component {
public:
    // Degrees the tower turns at most in one frame: under one section (20 degrees), so every
    // section passes the gun at any speed and frame rate. Prime to 360, so that a tower turning
    // at the limit for long does not keep landing on the same few angles.
    static constexpr float kMaxTurnPerFrame = 17;

    Engine::GameObject* activeCylinder = nullptr;  // always the tower root
    Engine::AnimationCurve currentRotationCurve;
    std::vector<float> changeDirectionTimes;
    int directionTimeIndex = 0;
    float sequenceTime = 0;
    bool forceDirectionChanges = false;
    bool isClockwise = false;  // true turns the yaw upwards
    float rotationProgress = 0;
    float currentSpeed = 0;  // degrees per second
    bool stopSpin = false;
    bool pauseSpin = false;

    void Reset();
    void SpeedUp();
    void StartNewCylinder(Cylinder* ring);
    void StopSpinning() { stopSpin = true; }
    void PauseSpin(bool pauseOn) { pauseSpin = pauseOn; }

    bool IsSpinning() const { return spinRoutine_ != 0; }
    // The tower root's yaw in (-180, 180].
    float Yaw() const;

    void CheckDirection(float progress);

private:
    Engine::Routine RestartRoutine();
    Engine::Routine SpinRoutine();
    void TurnTower(float step);

    std::uint64_t restartRoutine_ = 0;
    std::uint64_t spinRoutine_ = 0;
    Engine::Quaternion applied_{0, 0, 0, 0};  // the rotation set last, never a real one at first
    Engine::Vector3 appliedEuler_;
};

}  // namespace Ringtower
