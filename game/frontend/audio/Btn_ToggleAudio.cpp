/*
 * Flips one of the two sound switches on a click, as isMusicToggle selects, and applies it.
 */
#include "game/frontend/audio/Btn_ToggleAudio.h"

#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_Settings.h"

namespace Ringtower {

void Btn_ToggleAudio::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_ToggleAudio::OnClick() {
    Audio_Settings& settings = *AudioManager::Settings;
    if (isMusicToggle)
        settings.IsMusicOn = !settings.IsMusicOn;
    else
        settings.IsSFXOn = !settings.IsSFXOn;
    // Without this the flipped switch would reach neither the mixer nor the "off" markers.
    settings.SetVolumes();
}

}  // namespace Ringtower
