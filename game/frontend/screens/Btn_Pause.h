#pragma once
#include "platform/engine/ui/Button.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// The game screen's pause button; the back key does the same while the button is up.
class Btn_Pause : public Engine::Button {
public:
    // Scene field.
    Engine::GameObject* pauseMenuPopup = nullptr;

    void TryToPause();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Ringtower
