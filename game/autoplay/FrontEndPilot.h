#pragma once
#include <cstdint>
#include <random>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Ringtower {

class TryAgainPopup;

// Drives the screens for the bot as a player would: claims chests and presses play on the front
// end once the level button shows the level to play, and answers the continue offer.
class FrontEndPilot {
public:
    enum class FrontEndStep { Waiting, Pressed, Refused };
    enum class OfferAnswer { None, Waiting, Continue, Restart, Back };

    FrontEndPilot(Engine::Scene& scene, std::uint64_t seed, bool claimChests);

    // Between games, after the game flow's own routines: one press per call. Refused means the
    // screens would not take the play button (the caller may start the game directly).
    FrontEndStep OnFrontEnd();

    // While the continue offer is up. Continues when a video can be asked for and `mayContinue`;
    // otherwise restart or back, drawn from the pilot's seed. A video that never answers is left
    // with the back key. Decide only chooses (so a caller can note the game first); Answer presses.
    OfferAnswer DecideContinueOffer(bool mayContinue);
    void Answer(OfferAnswer answer);
    OfferAnswer AnswerContinueOffer(bool mayContinue) {
        OfferAnswer a = DecideContinueOffer(mayContinue);
        Answer(a);
        return a;
    }

    int chestsClaimed() const { return chestsClaimed_; }

    // Real seconds a continue video may stay unanswered before the pilot gives up on it.
    static constexpr double kVideoPatience = 15;

private:
    bool Click(Engine::GameObject* element);
    TryAgainPopup* ShownOffer() const;

    Engine::Scene& scene_;
    mutable TryAgainPopup* offer_ = nullptr;  // the scene's one continue offer, once found
    std::mt19937_64 random_;
    bool claimChests_;
    int chestsClaimed_ = 0;
    double videoAskedAt_ = -1;
};

}  // namespace Ringtower
