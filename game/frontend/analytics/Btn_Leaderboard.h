#pragma once
#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Opens the leaderboard.
class Btn_Leaderboard : public Engine::Button {
public:
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower
