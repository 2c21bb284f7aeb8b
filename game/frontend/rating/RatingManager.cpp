/*
 * Reports whether the rating pop-up is showing; an unset pop-up counts as hidden.
 */
#include "game/frontend/rating/RatingManager.h"

#include "platform/engine/core/GameObject.h"

namespace Ringtower {

bool RatingManager::IsShowingRatingPopup() const {
    return rateGamePopup && rateGamePopup->activeInHierarchy();
}

}  // namespace Ringtower
