#pragma once
#include "game/frontend/screens/EventSystemDetector.h"

namespace Ringtower {

// Five stars, then "rate" confirms for good; "later", the tint or the back key close it unsaved.
class RateGamePopup : public EventSystemDetector {
public:
    // Scene fields.
    Engine::GameObject* star1Obj = nullptr;
    Engine::GameObject* star2Obj = nullptr;
    Engine::GameObject* star3Obj = nullptr;
    Engine::GameObject* star4Obj = nullptr;
    Engine::GameObject* star5Obj = nullptr;
    Engine::GameObject* fullScreenTintObj = nullptr;
    Engine::GameObject* rateButtonObj = nullptr;
    Engine::GameObject* laterButtonObj = nullptr;

    int currentRating = 0;

    void ObjectClicked() override;
    void Close();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Ringtower
