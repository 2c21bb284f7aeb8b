#pragma once
#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Claims the ready level-unlock chest; it is only shown while one is ready.
class Btn_ChestLevelUnlock : public Engine::Button {
public:
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower
