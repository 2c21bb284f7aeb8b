#pragma once
#include <cstdint>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// The "tap to fire" hint: shown at once on a brand-new game, otherwise after a while without a
// shot; every shot takes it away.
class TutorialManager : public Engine::Component {
public:
    // Scene fields.
    Engine::GameObject* tutorialObject = nullptr;
    float timeBeforeDisplay = 3;

    bool isAllowedToShow = false;

    void AbleToShowTutorial();
    void StopShowingTutorial();

private:
    Engine::Routine HintRoutine();
    std::uint64_t hintRoutine_ = 0;
};

}  // namespace Ringtower
