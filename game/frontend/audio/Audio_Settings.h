#pragma once
#include <memory>

#include "platform/engine/core/Component.h"

namespace Engine {
class AudioMixer;
class GameObject;
}  // namespace Engine

namespace Ringtower {

// The music and sound-effect switches, applied to the mixer's "musicVol" and "sfxVol".
class Audio_Settings : public Engine::Component {
public:
    static constexpr const char* kMusicParameter = "musicVol";
    static constexpr const char* kSfxParameter = "sfxVol";
    static constexpr float kOffDb = -80;

    Audio_Settings();
    ~Audio_Settings() override;

    // Scene fields.
    Engine::AudioMixer* masterMixer = nullptr;
    float musicVolume = 3;  // dB
    float sfxVolume = 6;    // dB
    Engine::GameObject* musicOffGroup = nullptr;
    Engine::GameObject* sfxOffGroup = nullptr;

    bool IsMusicOn = true;
    bool IsSFXOn = true;

    // Hands the mixer over to this component for the scene's lifetime.
    void UseMixer(std::unique_ptr<Engine::AudioMixer> owned);

    void LoadSettings(bool music, bool sfx);
    void SetVolumes();
    void ToggleMusic();
    void ToggleSFX();

private:
    std::unique_ptr<Engine::AudioMixer> owned_;
};

}  // namespace Ringtower
