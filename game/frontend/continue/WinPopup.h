#pragma once
#include "game/frontend/screens/EventSystemDetector.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// Names the level just won; it has nothing to press.
class WinPopup : public EventSystemDetector {
public:
    // Scene field.
    Engine::Text* levelText = nullptr;

    void Setup(int levelNumber);
    void ObjectClicked() override {}
};

}  // namespace Ringtower
