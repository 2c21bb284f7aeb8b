#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class RatingManager : public Engine::Component {
public:
    bool hasRated = false;
    bool IsShowingRatingPopup() const { return false; }
    void ShowPopup() {}
};

}  // namespace Ringtower
