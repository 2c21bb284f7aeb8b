#pragma once
#include <cstdint>

#include "game/core/gun/PaintGunTuning.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/render/AnimationPlayer.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Ringtower {

// The gun in front of the tower. A shot launches a ball that lands after the travel time on the
// section that is in front at that moment, not at the tap.
class PaintGun : public Engine::Component, public PaintGunTuning {
public:
    // Scene fields.
    const Engine::Template* launchEffectTemplate = nullptr;
    const Engine::Template* flyingBallTemplate = nullptr;  // the ball seen on its way (pooled)
    Engine::GameObject* paintGunLoadObject = nullptr;
    Engine::GameObject* paintBallBounceObj = nullptr;
    Engine::AnimationPlayer* paintBallBounceAnim = nullptr;
    Engine::AnimationPlayer::ClipPtr cameraGoodHit;
    Engine::AnimationPlayer::ClipPtr cameraBadHit;
    Engine::AnimationPlayer* cameraAmimation = nullptr;

    static constexpr float kLaunchZ = -2.85f;
    static constexpr double kReloadBlink = 0.05;
    static constexpr double kBounceTime = 2.0;

    void ShowLoadObject(bool isOn);
    bool IsOn() const { return _isOn; }
    void FireGun();
    void DoGoodHit();
    void DoBadHitBounce();

    // Balls fired at the ring in play that have not landed yet.
    int BallsInFlight() const;
    // Every shot fired since the scene was made.
    std::uint64_t ShotsFired() const { return shotsFired_; }

protected:
    void Awake() override;

private:
    void LaunchFlyingBall();
    Engine::Routine LoadRoutine();
    Engine::Routine TravelRoutine(std::uint64_t ringSerial);
    Engine::Routine BounceRoutine();

    bool _isOn = false;
    std::uint64_t bounceRoutine_ = 0;
    std::uint64_t inFlightSerial_ = 0;
    int inFlight_ = 0;
    std::uint64_t shotsFired_ = 0;
};

}  // namespace Ringtower
