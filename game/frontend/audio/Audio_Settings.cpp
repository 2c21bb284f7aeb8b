/*
 * Holds the music and sound-effect switches and carries them to the mixer and the "off" markers. A
 * changed switch has no effect until SetVolumes runs, so each method here that changes one ends
 * with it.
 */
#include "game/frontend/audio/Audio_Settings.h"

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/core/GameObject.h"

namespace Ringtower {

// Defined here, where AudioMixer is a complete type, because destroying the unique_ptr member
// needs it.
Audio_Settings::Audio_Settings() = default;
Audio_Settings::~Audio_Settings() = default;

void Audio_Settings::UseMixer(std::unique_ptr<Engine::AudioMixer> owned) {
    // The assignment destroys a mixer held before, so masterMixer has to be repointed with it.
    owned_ = std::move(owned);
    masterMixer = owned_.get();
}

void Audio_Settings::LoadSettings(bool music, bool sfx) {
    IsMusicOn = music;
    IsSFXOn = sfx;
    SetVolumes();
}

void Audio_Settings::SetVolumes() {
    if (masterMixer) {
        // With default values, music sends 3 dB when on and -80 dB when off.
        masterMixer->SetFloat(kMusicParameter, IsMusicOn ? musicVolume : kOffDb);
        masterMixer->SetFloat(kSfxParameter, IsSFXOn ? sfxVolume : kOffDb);
    }
    if (musicOffGroup) musicOffGroup->SetActive(!IsMusicOn);
    if (sfxOffGroup) sfxOffGroup->SetActive(!IsSFXOn);
}

// Switching does not save: the switches go into the next game record.
void Audio_Settings::ToggleMusic() {
    IsMusicOn = !IsMusicOn;
    SetVolumes();
}

void Audio_Settings::ToggleSFX() {
    IsSFXOn = !IsSFXOn;
    SetVolumes();
}

}  // namespace Ringtower
