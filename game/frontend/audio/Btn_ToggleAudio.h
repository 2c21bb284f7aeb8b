#pragma once
#include "platform/engine/ui/Button.h"

namespace Ringtower {

// Switches the music (or, without isMusicToggle, the sound effects) on or off.
class Btn_ToggleAudio : public Engine::Button {
public:
    // Scene value.
    bool isMusicToggle = false;

    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Ringtower
