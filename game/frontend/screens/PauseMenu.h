#pragma once
#include "game/frontend/screens/EventSystemDetector.h"

namespace Ringtower {

// Freezes play while it is open: the time scale is 0 from opening to closing, and closing gives
// back the scale it found (slow motion included).
class PauseMenu : public EventSystemDetector {
public:
    // Scene fields.
    Engine::GameObject* gameScreen = nullptr;
    Engine::GameObject* continueObj = nullptr;
    Engine::GameObject* restartObj = nullptr;
    Engine::GameObject* backgroundObj = nullptr;
    float timescaleBeforePause = 1;

    void ObjectClicked() override;
    void Resume();
    void Restart();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Ringtower
