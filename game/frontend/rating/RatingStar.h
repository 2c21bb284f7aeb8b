#pragma once
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// One star of the rating pop-up. Star k lights stars 1..k and darkens k+1..5.
class RatingStar : public Engine::Component {
public:
    // Scene fields.
    Engine::GameObject* filledObj = nullptr;
    std::vector<RatingStar*> starsToTurnOn;
    std::vector<RatingStar*> starsToTurnOff;

    int TriggerStars();
    void ShowFilled(bool isOn);
};

}  // namespace Ringtower
