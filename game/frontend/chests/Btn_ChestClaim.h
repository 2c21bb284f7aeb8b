#pragma once
#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Claims the chest reward; the back key does the same while the button is up.
class Btn_ChestClaim : public Engine::Button {
public:
    void OnClick();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Ringtower
