#include "game/core/gun/PaintGun.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintBallFlight.h"
#include "game/core/pool/Pooling.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"

namespace Ringtower {

void PaintGun::Awake() {
    _isOn = false;
    if (paintGunLoadObject) paintGunLoadObject->SetActive(false);
    if (paintBallBounceObj) paintBallBounceObj->SetActive(false);
}

void PaintGun::ShowLoadObject(bool isOn) {
    _isOn = isOn;
    if (paintGunLoadObject) paintGunLoadObject->SetActive(isOn);
}

int PaintGun::BallsInFlight() const {
    return inFlightSerial_ == Core::BulletManager->RingSerial() ? inFlight_ : 0;
}

void PaintGun::FireGun() {
    if (!_isOn) return;
    // A ring is never completed twice: with no ball left nothing is fired, even while the gate
    // is still open between the last launch and its landing.
    BulletManager& bullets = *Core::BulletManager;
    if (!bullets.IsBulletsLeft()) return;

    Core::TutorialManager->StopShowingTutorial();
    bullets.ShootBullet();
    Core::PlayerStats->AddPaintFired();
    AudioManager::PaintSplat->PlayFire();
    if (PowerUps::SlowMo->Active) PowerUps::SlowMo->SpeedUp();
    if (launchEffectTemplate)
        if (Engine::GameObject* fx = Core::Pooling->Spawn(*launchEffectTemplate))
            fx->transform().SetPosition(Engine::Vector3(0, 0, kLaunchZ));
    LaunchFlyingBall();

    ++shotsFired_;
    const std::uint64_t serial = bullets.RingSerial();
    if (inFlightSerial_ != serial) {
        inFlightSerial_ = serial;
        inFlight_ = 0;
    }
    ++inFlight_;
    StartRoutine(LoadRoutine());
    StartRoutine(TravelRoutine(serial));
}

void PaintGun::LaunchFlyingBall() {
    if (!flyingBallTemplate) return;
    CylinderSection* front = Core::CylinderManager->FrontSection();
    if (!front || !front->Detector()) return;
    if (Engine::GameObject* ball = Core::Pooling->Spawn(*flyingBallTemplate)) {
        if (auto* renderer = ball->GetComponent<Engine::Renderer>())
            renderer->SetSharedMaterial(Core::ColorManager->paintBallMat);
        if (auto* flight = ball->GetComponent<PaintBallFlight>())
            flight->Launch(transform().position(), front->Detector()->position(), timeBetweenAnimStartAndHit);
    }
}

Engine::Routine PaintGun::LoadRoutine() {
    if (_isOn && paintGunLoadObject) paintGunLoadObject->SetActive(false);
    co_await Engine::Seconds{kReloadBlink};
    if (_isOn && paintGunLoadObject) paintGunLoadObject->SetActive(true);
}

Engine::Routine PaintGun::TravelRoutine(std::uint64_t ringSerial) {
    co_await Engine::Seconds{timeBetweenAnimStartAndHit};
    if (ringSerial == inFlightSerial_ && inFlight_ > 0) --inFlight_;
    // A ball fired at a ring that is gone (a new ring or a new game) has nothing to land on.
    if (ringSerial != Core::BulletManager->RingSerial()) co_return;
    // Once the level is lost the tower waits for the continue offer; a late ball is kept for
    // the continue instead of hitting a ring that is on hold.
    if (Sequences::LevelLose->IsWaitingForContinue()) {
        Sequences::LevelLose->RefundBall();
        co_return;
    }
    if (CylinderSection* section = Core::CylinderManager->FrontSection()) section->DoPlaintSplat();
}

void PaintGun::DoGoodHit() {
    if (cameraAmimation && cameraGoodHit) cameraAmimation->Play(cameraGoodHit);
}

void PaintGun::DoBadHitBounce() {
    if (cameraAmimation && cameraBadHit) cameraAmimation->Play(cameraBadHit);
    if (bounceRoutine_) StopRoutine(bounceRoutine_);
    bounceRoutine_ = StartRoutine(BounceRoutine());
}

Engine::Routine PaintGun::BounceRoutine() {
    if (paintBallBounceObj) paintBallBounceObj->SetActive(true);
    if (paintBallBounceAnim) paintBallBounceAnim->Play();
    co_await Engine::Seconds{kBounceTime};
    if (paintBallBounceObj) paintBallBounceObj->SetActive(false);
    bounceRoutine_ = 0;
}

}  // namespace Ringtower
