#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "game/core/flow/GameFlow.h"
#include "game/core/gun/Btn_RegisterFireTap.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Sequences.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "game/scene/GameScene.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/ui/EventSystem.h"

namespace Ringtower {
namespace {

bool Shown(const Engine::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

}  // namespace

AutoplayBot::AutoplayBot(GameScene& game, const AutoplayOptions& options)
    : game_(game),
      scene_(game.scene()),
      options_(options),
      random_(options.seed),
      pilot_(game.scene(), options.seed, options.claimChests) {
    auto areas = scene_.FindAll<Btn_RegisterFireTap>();
    if (areas.size() == 1) tapArea_ = areas.front();
    targets_.reserve(32);
}

Engine::EventSystem* AutoplayBot::Events() const {
    Engine::EventSystem* events = Engine::EventSystem::current();
    return events && &events->scene() == &scene_ ? events : nullptr;
}

void AutoplayBot::Tap(bool fire) {
    Engine::Input& input = scene_.input();
    const Engine::Vector2 centre = input.screenSize() * 0.5f;
    input.SetPointer(true, centre);
    pointerDown_ = true;
    directPress_ = false;
    if (!fire || !tapArea_) return;
    // A tap on the play area goes through the event system when it reaches the area; without one
    // the area hears the press straight away.
    Engine::EventSystem* events = Events();
    if (events && events->RaycastAt(centre) == &tapArea_->gameObject()) return;
    tapArea_->Press();
    directPress_ = true;
}

void AutoplayBot::BeforeFrame() {
    if (pointerDown_) {
        Engine::Input& input = scene_.input();
        input.SetPointer(false, input.screenSize() * 0.5f);
        if (directPress_ && tapArea_) tapArea_->Release();
        pointerDown_ = false;
        directPress_ = false;
        return;
    }

    GameFlow& flow = *Core::GameFlow;
    if (!flow.IsGameRunning()) {
        // The load routine (and after a game the front end's own routines) run first.
        if (flow.runningRoutineCount() > 0) {
            sawLoad_ = true;
            return;
        }
        if (!sawLoad_) return;
        const FrontEndPilot::FrontEndStep step = pilot_.OnFrontEnd();
        if (step == FrontEndPilot::FrontEndStep::Pressed) ++screenClicks_;
        if (step == FrontEndPilot::FrontEndStep::Refused) flow.StartGame();
        return;
    }
    if (!inGame_) BeginGame();

    LevelStartSequence& intro = *Sequences::LevelStart;
    if (intro.IsRunning()) {
        if (Shown(intro.levelStartScreen) || Shown(intro.levelStartBoss)) Tap(false);
        return;
    }
    LevelLoseSequence& lose = *Sequences::LevelLose;
    if (lose.IsWaitingForContinue()) {
        // The offer's buttons take clicks from the frame after it opens.
        if (lose.IsOfferShown() && ++offerFrames_ > kOfferSettleFrames) HandleLoss();
        return;
    }
    offerFrames_ = 0;
    TryShot();
}

void AutoplayBot::HandleLoss() {
    // Asked every frame while the offer is up: a video in flight is waited for.
    const bool mayContinue = continuesThisGame_ < options_.continuesPerGame;
    const FrontEndPilot::OfferAnswer answer = pilot_.DecideContinueOffer(mayContinue);
    if (answer == FrontEndPilot::OfferAnswer::Continue) ++continuesThisGame_;
    // Restart and back lose the game; it is noted before the next one starts.
    if (answer == FrontEndPilot::OfferAnswer::Restart || answer == FrontEndPilot::OfferAnswer::Back) EndGame(false);
    if (answer != FrontEndPilot::OfferAnswer::None && answer != FrontEndPilot::OfferAnswer::Waiting) ++screenClicks_;
    pilot_.Answer(answer);
}

void AutoplayBot::CaptureDetectors() {
    Cylinder* ring = Core::CylinderManager->CurrentCylinder;
    Engine::GameObject* root = Core::CylinderManager->TowerRoot();
    const std::uint64_t serial = Core::BulletManager->RingSerial();
    if (!ring || !root) {
        detectorCount_ = 0;
        return;
    }
    rootRotation_ = root->transform().rotation();
    if (serial == detectorRing_ && detectorCount_ > 0) return;
    // Where each detector sits on the tower, in the tower root's own frame: a ring only turns with
    // the root (and drops along its axis), so this holds for the whole ring.
    detectorRing_ = serial;
    detectorCount_ = 0;
    const Engine::Vector3 axis = root->transform().position();
    const Engine::Quaternion toRoot = rootRotation_.Inverse();
    for (CylinderSection* s : ring->cylinderSections) {
        if (detectorCount_ >= static_cast<int>(detectors_.size())) break;
        const Engine::Vector3 p = s && s->Detector() ? s->Detector()->position() - axis : Engine::Vector3::Zero();
        detectors_[static_cast<std::size_t>(detectorCount_++)] = toRoot * p;
    }
}

int AutoplayBot::FrontAfter(float deltaYaw) const {
    if (detectorCount_ == 0) return -1;
    // World z of a detector once the tower has turned deltaYaw further, from the rotated axes.
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0, deltaYaw, 0) * rootRotation_;
    const float xz = (turn * Engine::Vector3(1, 0, 0)).z;
    const float yz = (turn * Engine::Vector3(0, 1, 0)).z;
    const float zz = (turn * Engine::Vector3(0, 0, 1)).z;
    // The same rule as the tower's: smallest world z, the lower index on equal z.
    int best = 0;
    float bestZ = 3.4028235e38f;
    for (int i = 0; i < detectorCount_; ++i) {
        const Engine::Vector3& d = detectors_[static_cast<std::size_t>(i)];
        const float z = d.x * xz + d.y * yz + d.z * zz;
        if (z < bestZ) {
            bestZ = z;
            best = i;
        }
    }
    return best;
}

bool AutoplayBot::PredictTurn(float travel, float dt, float& turn) const {
    turn = 0;
    const SpinManager& spin = *Core::SpinManager;
    if (dt <= 0 || !spin.IsSpinning() || spin.pauseSpin || spin.stopSpin) return true;
    // The ball lands in the frame whose time reaches the travel time; the spin steps once in each
    // frame before that one, and in the tap's own frame.
    const int steps = static_cast<int>(std::ceil(travel / dt - 1e-4f));
    float progress = spin.rotationProgress;
    int index = spin.directionTimeIndex;
    bool clockwise = spin.isClockwise;
    bool certain = true;
    const auto& points = spin.changeDirectionTimes;
    for (int i = 0; i < steps; ++i) {
        progress += spin.sequenceTime > 0 ? dt / spin.sequenceTime : 0;
        if (progress > 1) {
            progress -= 1;
            index = 0;
        }
        const float factor = spin.currentRotationCurve.Evaluate(progress);
        if (index < static_cast<int>(points.size()) && progress >= points[static_cast<std::size_t>(index)]) {
            if (spin.forceDirectionChanges)
                clockwise = !clockwise;
            else
                certain = false;
            ++index;
        }
        const float step =
            std::clamp(factor * dt * spin.currentSpeed, -SpinManager::kMaxTurnPerFrame, SpinManager::kMaxTurnPerFrame);
        turn += clockwise ? step : -step;
    }
    return certain;
}

bool AutoplayBot::Targeted(int section) const {
    const std::uint64_t ring = Core::BulletManager->RingSerial();
    for (const Target& t : targets_)
        if (t.ring == ring && t.section == section) return true;
    return false;
}

bool AutoplayBot::TryShot() {
    const double now = scene_.clock().time();
    const std::uint64_t ring = Core::BulletManager->RingSerial();
    std::erase_if(targets_, [&](const Target& t) { return t.ring != ring || t.arrival < now; });

    PaintGun& gun = *Core::PaintGun;
    if (!Core::PlayerInput->CanFire() || !gun.IsOn() || !Core::BulletManager->IsBulletsLeft()) return false;
    Cylinder* cylinder = Core::CylinderManager->CurrentCylinder;
    if (!cylinder || cylinder->cylinderSections.empty()) return false;

    CaptureDetectors();
    const float dt = scene_.clock().deltaTime();
    float lead = 0;
    if (!PredictTurn(gun.timeBetweenAnimStartAndHit, dt, lead)) {
        // A drawn change of direction falls inside the flight: wait for it, but not forever.
        if (++uncertainFrames_ < kMaxUncertainFrames) return false;
    }
    uncertainFrames_ = 0;
    const float margin = 3.0f;
    const int section = FrontAfter(lead);
    if (section < 0 || FrontAfter(lead - margin) != section || FrontAfter(lead + margin) != section) return false;

    const auto& sections = cylinder->cylinderSections;
    const bool painted = sections[static_cast<std::size_t>(section)]->IsHit;
    bool anyPainted = false;
    for (const CylinderSection* s : sections) anyPainted = anyPainted || (s && s->IsHit);

    if (!missDecided_) {
        missPending_ = std::uniform_real_distribution<double>(0, 1)(random_) < options_.missRate;
        missDecided_ = true;
    }
    const bool aimToMiss = missPending_ && anyPainted;
    if (aimToMiss ? !painted : (painted || Targeted(section))) return false;

    Tap(true);
    targets_.push_back({ring, section, now + gun.timeBetweenAnimStartAndHit + dt});
    missDecided_ = false;
    return true;
}

void AutoplayBot::BeginGame() {
    inGame_ = true;
    continuesThisGame_ = 0;
    missDecided_ = false;
    targets_.clear();
    current_ = {};
    levelAtStart_ = Levels::Manager->CurrentLevel;
    current_.level = levelAtStart_ + 1;
    shotsAtStart_ = Core::PaintGun->ShotsFired();
    badHitsAtStart_ = Sequences::BadHit->BadHitCount();
    continuesAtStart_ = Sequences::LevelLose->ContinueCount();
    frameAtStart_ = scene_.clock().frameCount();
}

void AutoplayBot::EndGame(bool won) {
    if (!inGame_) return;
    inGame_ = false;
    current_.won = won;
    current_.rings = Levels::Manager->CurrentFloor;
    current_.totalRings = Levels::Manager->TotalFloors;
    current_.shots = Core::PaintGun->ShotsFired() - shotsAtStart_;
    current_.badHits = Sequences::BadHit->BadHitCount() - badHitsAtStart_;
    current_.continues = Sequences::LevelLose->ContinueCount() - continuesAtStart_;
    current_.frames = scene_.clock().frameCount() - frameAtStart_;
    last_ = current_;
    ended_ = true;
}

bool AutoplayBot::AfterFrame() {
    if (inGame_ && !Core::GameFlow->IsGameRunning()) EndGame(Levels::Manager->CurrentLevel > levelAtStart_);
    const bool ended = ended_;
    ended_ = false;
    return ended;
}

}  // namespace Ringtower
