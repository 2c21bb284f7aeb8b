#pragma once
#include "platform/engine/ui/Button.h"

namespace Ringtower {

// The front end's play button: the host's banner and native advert requests, then a game.
class Btn_Play : public Engine::Button {
public:
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower
