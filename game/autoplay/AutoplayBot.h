#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "game/autoplay/AutoplayOptions.h"
#include "game/autoplay/FrontEndPilot.h"
#include "game/autoplay/HumanTapPlanner.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class EventSystem;
class GameObject;
class Scene;
}  // namespace Engine

namespace Ringtower {

class Btn_RegisterFireTap;
class GameScene;

// Plays the game by itself through the player's own input: pointer presses and releases on the
// play area (and on the intro card, to skip it). A shot is taken when the section that will be in
// front when the ball lands, at the spin as it stands, is unpainted and no ball in flight is
// already on its way to it; a planned miss waits for a painted section instead.
//
// As a human player (AutoplayOptions::player) it knows only what the screen shows: how fast the
// tower turned over the last tenth of a second. It picks the moment at which a tap, carried on at
// that rate, brings the ball onto the middle of the next free section, and taps then give or take
// the hand's Gaussian error, never sooner than the reaction floor after its last tap. It holds to a
// plan unless the tower plainly changes speed or direction while there is still time to hold back.
class AutoplayBot {
public:
    AutoplayBot(GameScene& game, const AutoplayOptions& options);

    // Sets the pointer for the coming frame; call before each step.
    void BeforeFrame();
    // Looks at what the frame did; call after each step. Returns true when a game ended in it.
    bool AfterFrame();

    // The game that ended last.
    const AutoplayGame& lastGame() const { return last_; }
    bool inGame() const { return inGame_; }
    // Presses on the screens: play (and chests) on the front end, the continue offer's buttons.
    std::uint64_t screenClicks() const { return screenClicks_; }
    // The human model's timing (its taps' error around the ideal moment).
    const HumanTapPlanner& human() const { return human_; }

private:
    struct Target {
        std::uint64_t ring;
        int section;
        double arrival;
    };

    void BeginGame();
    void EndGame(bool won);
    void Tap(bool fire);
    bool TryShot();
    bool TryHumanShot();
    void PlanHumanTap(double now, float dt, float rate, float travel);
    struct Span {
        int section;
        float start, end;  // turns from now at which the section comes to the front and leaves it
    };
    // The sections in the order they come to the front while the tower turns from `from` degrees on
    // in direction `dir` (+1 or -1) for `length` degrees; returns how many spans were written.
    int SpansAhead(float from, float dir, float length, Span* out, int capacity) const;
    bool Free(int section) const;
    void ObserveTower();
    // The section in front after the tower turns by `deltaYaw` degrees from now; -1 without a ring.
    int FrontAfter(float deltaYaw) const;
    bool Targeted(int section) const;
    // How far the tower turns during a flight, following the spin routine step by step; false when
    // a drawn change of direction lies within it (the turn then assumes no change).
    bool PredictTurn(float travel, float dt, float& turn) const;
    void HandleLoss();
    void CaptureDetectors();
    Engine::EventSystem* Events() const;

    GameScene& game_;
    Engine::Scene& scene_;
    AutoplayOptions options_;
    std::mt19937_64 random_;
    FrontEndPilot pilot_;  // the front end and the continue offer
    Btn_RegisterFireTap* tapArea_ = nullptr;

    bool pointerDown_ = false;
    bool directPress_ = false;
    bool sawLoad_ = false;
    bool inGame_ = false;
    bool missPending_ = false;
    bool missDecided_ = false;
    bool ended_ = false;
    std::uint64_t screenClicks_ = 0;

    std::vector<Target> targets_;
    std::array<Engine::Vector3, 18> detectors_{};  // in the tower root's frame
    int detectorCount_ = 0;
    std::uint64_t detectorRing_ = 0;
    Engine::Quaternion rootRotation_;
    int uncertainFrames_ = 0;
    int offerFrames_ = 0;
    bool offerDecided_ = false;
    bool watchVideo_ = true;

    HumanTapPlanner human_;
    int humanSection_ = -1;
    std::uint64_t humanRing_ = 0;
    double waitingSince_ = -1;  // since when no good tap could be planned
    Engine::Quaternion lastRootRotation_;
    bool haveLastRotation_ = false;
    static constexpr float kStillRate = 5.0f;         // degrees per second that look like standing still
    static constexpr float kLookAheadSeconds = 1.0f;  // how far ahead, in turning time, gaps are weighed
    static constexpr double kPatienceSeconds = 8.0;   // how long a player waits for a good tap
    static constexpr float kSteadyHorizon = 0.35f;    // seconds of speed change a player looks ahead
    static constexpr float kSteadyChange = 0.2f;      // share of its speed the tower may gain or lose in them
    static constexpr float kSteadyShare = 0.5f;       // below this share of its usual speed the tower is "slowing"
    static constexpr int kOfferSettleFrames = 2;
    static constexpr int kMaxUncertainFrames = 45;

    AutoplayGame current_;
    AutoplayGame last_;
    std::uint64_t shotsAtStart_ = 0;
    std::uint64_t badHitsAtStart_ = 0;
    std::uint64_t continuesAtStart_ = 0;
    std::int64_t frameAtStart_ = 0;
    int levelAtStart_ = 0;
    int continuesThisGame_ = 0;
};

}  // namespace Ringtower
