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
#include "platform/engine/random/RandomDraws.h"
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
      pilot_(game.scene(), options.seed, options.claimChests),
      human_(options.seed, options.timingNoiseMs / 1000.0, options.reactionFloorSeconds) {
    auto areas = scene_.FindAll<Btn_RegisterFireTap>();
    if (areas.size() == 1) tapArea_ = areas.front();
    targets_.reserve(32);
}

Engine::EventSystem* AutoplayBot::Events() const {
    return Engine::EventSystem::current(scene_);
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
    offerDecided_ = false;
    if (options_.player == PlayerModel::Human) {
        ObserveTower();
        TryHumanShot();
    } else {
        TryShot();
    }
}

void AutoplayBot::HandleLoss() {
    // Asked every frame while the offer is up: a video in flight is waited for.
    if (!offerDecided_) {
        // A person makes up their mind once per offer whether to watch a video.
        watchVideo_ =
            options_.player != PlayerModel::Human || Engine::RandomDraws::Unit(random_) < options_.videoWatchRate;
        offerDecided_ = true;
    }
    const bool mayContinue = watchVideo_ && continuesThisGame_ < options_.continuesPerGame;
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
        missPending_ = Engine::RandomDraws::Unit(random_) < options_.missRate;
        missDecided_ = true;
    }
    const bool aimToMiss = missPending_ && anyPainted;
    if (aimToMiss ? !painted : (painted || Targeted(section))) return false;

    Tap(true);
    targets_.push_back({ring, section, now + gun.timeBetweenAnimStartAndHit + dt});
    missDecided_ = false;
    return true;
}

bool AutoplayBot::Free(int section) const {
    const auto& sections = Core::CylinderManager->CurrentCylinder->cylinderSections;
    if (section < 0 || section >= static_cast<int>(sections.size())) return false;
    const CylinderSection* s = sections[static_cast<std::size_t>(section)];
    return s && !s->IsHit && !Targeted(section);
}

void AutoplayBot::ObserveTower() {
    Engine::GameObject* root = Core::CylinderManager->TowerRoot();
    if (!root) return;
    const Engine::Quaternion now = root->transform().rotation();
    if (!haveLastRotation_) {
        lastRootRotation_ = now;
        haveLastRotation_ = true;
        human_.StartWatching(scene_.clock().time());
        return;
    }
    float turn = 0;
    {
        // The tower turns about its vertical axis only: the turn since the last frame is the angle
        // of the relative rotation about y.
        const Engine::Quaternion step = now * lastRootRotation_.Inverse();
        turn = 2.0f * std::atan2(step.y, step.w) * 57.29578f;
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
    }
    lastRootRotation_ = now;
    human_.Observe(scene_.clock().time(), turn);
}

bool AutoplayBot::TryHumanShot() {
    const double now = scene_.clock().time();
    const std::uint64_t ring = Core::BulletManager->RingSerial();
    std::erase_if(targets_, [&](const Target& t) { return t.ring != ring || t.arrival < now; });

    PaintGun& gun = *Core::PaintGun;
    Cylinder* cylinder = Core::CylinderManager->CurrentCylinder;
    if (!Core::PlayerInput->CanFire() || !gun.IsOn() || !Core::BulletManager->IsBulletsLeft() || !cylinder ||
        cylinder->cylinderSections.empty()) {
        human_.DropPlan();
        return false;
    }
    CaptureDetectors();
    if (ring != humanRing_) {
        human_.DropPlan();
        humanRing_ = ring;
    }
    const float dt = scene_.clock().deltaTime();
    const float rate = human_.SeenRate();
    const float travel = gun.timeBetweenAnimStartAndHit;
    // A plan whose moment went by while play stood still (an offer, a pause) is stale.
    if (human_.HasPlan() && human_.PlannedTime() < now - dt) human_.DropPlan();
    // Until the tap is on its way the eye keeps following the tower and the plan with it.
    if (!human_.Committed(now)) PlanHumanTap(now, dt, rate, travel);
    if (!human_.HasPlan()) {
        // A tower that never brings a free section round leaves a player no good tap: after a
        // while they tap anyway and take what comes.
        if (waitingSince_ < 0) waitingSince_ = now;
        if (now - waitingSince_ < kPatienceSeconds || now < human_.EarliestTap()) return false;
        humanSection_ = FrontAfter(human_.TurnIn(dt + travel));
        human_.Plan(now + dt, rate);
    }
    waitingSince_ = -1;
    // A press set now is taken in the coming frame: tap in the frame closest to the planned moment.
    const double tapTime = now + dt;
    if (tapTime + 0.5 * dt < human_.PlannedTime()) return false;
    Tap(true);
    human_.Tapped(tapTime);
    targets_.push_back({ring, humanSection_, tapTime + travel});
    return true;
}

int AutoplayBot::SpansAhead(float from, float dir, float length, Span* out, int capacity) const {
    if (detectorCount_ == 0) return 0;
    // Turning by d about the vertical axis puts a detector at world z = a sin d + b cos d, with (a, b)
    // from its place now; the front one has the smallest z, so each section is in front around the
    // turn that brings it opposite the gun, out to half-way to its neighbours (all sit on one circle).
    std::array<std::pair<float, int>, 18> centres{};
    for (int i = 0; i < detectorCount_; ++i) {
        const Engine::Vector3 w = rootRotation_ * detectors_[static_cast<std::size_t>(i)];
        float c = std::atan2(-w.x, w.z) * 57.29578f + 180.0f;
        c = std::fmod(c, 360.0f);
        if (c < 0) c += 360.0f;
        centres[static_cast<std::size_t>(i)] = {c, i};
    }
    const auto first = centres.begin();
    const auto last = first + detectorCount_;
    std::sort(first, last);
    const int n = detectorCount_;
    auto centre = [&](long k) {  // k-th centre along increasing turns, any k
        const long wraps = k >= 0 ? k / n : -((-k + n - 1) / n);
        const long index = k - wraps * n;
        return std::pair<float, int>{
            centres[static_cast<std::size_t>(index)].first + 360.0f * static_cast<float>(wraps),
            centres[static_cast<std::size_t>(index)].second};
    };
    // The centre nearest below `from` (in increasing turn), then walk in the turn's direction.
    long k = static_cast<long>(std::floor(from / 360.0f)) * n;
    while (centre(k + 1).first <= from) ++k;
    while (centre(k).first > from) --k;
    int count = 0;
    const float limit = from + dir * length;
    for (int step = 0; step < 4 * n + 4 && count < capacity; ++step) {
        const long at = dir > 0 ? k + step : k + 1 - step;
        const auto [c, section] = centre(at);
        const float low = 0.5f * (centre(at - 1).first + c);
        const float high = 0.5f * (c + centre(at + 1).first);
        const float start = dir > 0 ? low : high;
        const float end = dir > 0 ? high : low;
        if ((end - from) * dir <= 0) continue;  // wholly behind the look's start
        if ((start - limit) * dir >= 0) break;
        out[count++] = {section, start, end};
    }
    return count;
}

void AutoplayBot::PlanHumanTap(double now, float dt, float rate, float travel) {
    // Planned afresh each frame until the tap is on its way: the aim taken is kept while it holds,
    // the rest is worked out again.
    const bool following = human_.HasPlan() && Free(humanSection_);
    const int aimedAt = humanSection_;
    human_.DropPlan();
    const double soonest = std::max(now + dt, human_.EarliestTap());
    // A new aim is taken ahead of its moment, far enough that the hand may come early as well as late.
    const double earliest = soonest + 3.0 * options_.timingNoiseMs / 1000.0;
    // A tower that stands, slows to turn or speeds up again moves in ways the eye cannot carry on:
    // a player waits until it turns steadily again.
    const float speed = std::abs(rate);
    if (speed < std::max(kStillRate, kSteadyShare * human_.UsualSpeed())) return;
    // Nor while its speed plainly changes: carried on over the flight it would be far off.
    if (std::abs(human_.SeenAcceleration()) * kSteadyHorizon > kSteadyChange * speed) return;
    const float dir = rate > 0 ? 1.0f : -1.0f;
    // Carried on as it is seen to turn (its rate and how that rate changes), a tap at time t lands on
    // the section in front after the tower has turned as far as it does by t + travel. Along the coming turn the free
    // sections form gaps between painted ones; a careful player aims at the middle of the widest gap coming up within
    // half a turn (the soonest of equally wide ones): room for a tap that comes early or late, without waiting so long
    // that the tower changes its mind first.
    const float minTurn = human_.TurnIn(earliest + travel - now);
    const float reachTurn = human_.TurnIn(soonest + travel - now);
    // The look reaches a full turn behind and two ahead, so every gap ahead is seen whole.
    const float from = reachTurn - dir * 380.0f;
    std::array<Span, 72> spans{};
    const int count = SpansAhead(from, dir, 1120.0f, spans.data(), static_cast<int>(spans.size()));
    // Only what the tower will reach soon is weighed: one that swings to and fro may never get further.
    const float lookAhead = std::abs(rate) * kLookAheadSeconds;
    float bestMiddle = 0;
    float bestWidth = -1;
    // The gap around the section aimed at, where it comes next.
    for (int k = 1; following && k + 1 < count; ++k) {
        if (spans[static_cast<std::size_t>(k)].section != aimedAt) continue;
        int i = k, j = k;
        while (i > 0 && Free(spans[static_cast<std::size_t>(i - 1)].section)) --i;
        while (j + 1 < count && Free(spans[static_cast<std::size_t>(j + 1)].section)) ++j;
        const float start = spans[static_cast<std::size_t>(i)].start;
        const float end = spans[static_cast<std::size_t>(j)].end;
        const float middle =
            i > 0 && j + 1 < count
                ? 0.5f * (start + end)
                : 0.5f * (spans[static_cast<std::size_t>(k)].start + spans[static_cast<std::size_t>(k)].end);
        if ((middle - reachTurn) * dir < 0) continue;
        bestMiddle = middle;
        bestWidth = std::abs(end - start);
        break;
    }
    for (int i = 0; i < count && bestWidth < 0;) {
        if (!Free(spans[static_cast<std::size_t>(i)].section)) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < count && Free(spans[static_cast<std::size_t>(j + 1)].section)) ++j;
        if (i == 0 && j + 1 == count) {
            // Nothing is painted: any section will do, the soonest one.
            for (int k = 0; k < count; ++k) {
                const Span& span = spans[static_cast<std::size_t>(k)];
                const float middle = 0.5f * (span.start + span.end);
                if ((middle - minTurn) * dir >= 0) {
                    bestWidth = 360.0f;
                    bestMiddle = middle;
                    break;
                }
            }
            break;
        }
        const float gapStart = spans[static_cast<std::size_t>(i)].start;
        const float gapEnd = spans[static_cast<std::size_t>(j)].end;
        const float middle = 0.5f * (gapStart + gapEnd);
        const float width = std::abs(gapEnd - gapStart);
        // Gaps cut by the ends of the look are seen whole elsewhere in it.
        const bool whole = i > 0 && j + 1 < count;
        if (whole && (middle - minTurn) * dir >= 0 && (gapStart - minTurn) * dir < lookAhead &&
            width > bestWidth + 0.5f) {
            bestWidth = width;
            bestMiddle = middle;
        }
        i = j + 1;
    }
    if (bestWidth < 0) {
        // No gap starts soon enough: the soonest free section will do.
        for (int k = 0; k < count; ++k) {
            const Span& span = spans[static_cast<std::size_t>(k)];
            const float middle = 0.5f * (span.start + span.end);
            if ((middle - minTurn) * dir >= 0 && Free(span.section)) {
                bestWidth = std::abs(span.end - span.start);
                bestMiddle = middle;
                break;
            }
        }
    }
    if (bestWidth < 0) return;
    for (int i = 0; i < count; ++i) {
        const Span& span = spans[static_cast<std::size_t>(i)];
        if ((bestMiddle - span.start) * dir >= 0 && (span.end - bestMiddle) * dir >= 0) {
            humanSection_ = span.section;
            break;
        }
    }
    const double landing = human_.TimeToTurn(bestMiddle);
    if (landing < 0) return;
    human_.Plan(now + landing - travel, rate);
}

void AutoplayBot::BeginGame() {
    inGame_ = true;
    continuesThisGame_ = 0;
    missDecided_ = false;
    targets_.clear();
    human_.DropPlan();
    haveLastRotation_ = false;
    waitingSince_ = -1;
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
    // Every ring done is a win even where the level index cannot move on (the last level).
    if (inGame_ && !Core::GameFlow->IsGameRunning())
        EndGame(Levels::Manager->CurrentLevel > levelAtStart_ || Levels::Manager->IsAllFloorsDone());
    const bool ended = ended_;
    ended_ = false;
    return ended;
}

}  // namespace Ringtower
