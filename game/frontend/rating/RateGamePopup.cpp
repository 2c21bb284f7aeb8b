/*
 * Turns clicks into a rating: a star sets currentRating and reveals the rate button, and that
 * button alone records that the player has rated.
 */
#include "game/frontend/rating/RateGamePopup.h"

#include "game/core/registry/Core.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/rating/RatingStar.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/screens/ScreenManager.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void RateGamePopup::Awake() {
    clickableObjects = {star1Obj, star2Obj,          star3Obj,      star4Obj,
                        star5Obj, fullScreenTintObj, rateButtonObj, laterButtonObj};
    // Starts hidden, so nothing can be confirmed before a star is chosen.
    if (rateButtonObj) rateButtonObj->SetActive(false);
}

void RateGamePopup::Update() {
    if (Core::ScreenManager->ConsumeBackKey()) Close();
}

void RateGamePopup::Close() {
    gameObject().SetActive(false);
}

void RateGamePopup::ObjectClicked() {
    Engine::GameObject* hit = lastClickedObject;
    // Past this point hit is not null, so a star or button left unset in the scene cannot match
    // it.
    if (!hit) return;
    for (Engine::GameObject* star : {star1Obj, star2Obj, star3Obj, star4Obj, star5Obj}) {
        if (hit != star) continue;
        // A star without a RatingStar leaves currentRating as it was, yet still reveals the
        // button.
        if (auto* rs = star->GetComponent<RatingStar>()) currentRating = rs->TriggerStars();
        if (rateButtonObj) rateButtonObj->SetActive(true);
        return;
    }
    if (hit == rateButtonObj) {
        // The star count is not passed on; the save call takes no value, and the flag below keeps
        // the running game in step.
        Core::SaveLoad->SaveHasRated();
        Core::RatingManager->hasRatedGame = true;
        Close();
    } else if (hit == laterButtonObj || hit == fullScreenTintObj) {
        Close();
    }
}

}  // namespace Ringtower
