#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// Remembers for good that the player confirmed a rating. The game's own request to rate shows
// nothing; the pop-up exists for an opener of the scene's choosing.
class RatingManager : public Engine::Component {
public:
    // Scene field.
    Engine::GameObject* rateGamePopup = nullptr;

    bool hasRatedGame = false;

    bool HasRatedGame() const { return hasRatedGame; }
    void ShowPopup() {}
    bool IsShowingRatingPopup() const;
    void SetHasDoneRating(bool value = true) { hasRatedGame = value; }
};

}  // namespace Ringtower
