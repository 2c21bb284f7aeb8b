/*
 * Lights the stars in one list, darkens those in the other and returns the first list's size, null
 * entries included.
 */
#include "game/frontend/rating/RatingStar.h"

#include "platform/engine/core/GameObject.h"

namespace Ringtower {

int RatingStar::TriggerStars() {
    for (RatingStar* s : starsToTurnOn)
        if (s) s->ShowFilled(true);
    for (RatingStar* s : starsToTurnOff)
        if (s) s->ShowFilled(false);
    return static_cast<int>(starsToTurnOn.size());
}

void RatingStar::ShowFilled(bool isOn) {
    if (filledObj) filledObj->SetActive(isOn);
}

}  // namespace Ringtower
