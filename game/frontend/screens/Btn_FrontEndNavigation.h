#pragma once
#include "platform/engine/ui/Button.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// A button of the bottom bar: glides the front end to its page and lights while that page is current.
class Btn_FrontEndNavigation : public Engine::Button {
public:
    // Scene fields.
    Engine::GameObject* activeObj = nullptr;
    float frontEndRectMinXForThisScreen = 0;

    void MakeActive();
    void MakeInactive();
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower
