#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Ringtower {

// The background music; its pitch follows the game's time scale.
class Audio_Music : public Engine::Component {
public:
    // Scene field.
    Engine::AudioSource* musicSource = nullptr;
    float vol = 1;  // the source's volume, taken at start

    void UpdateSpeed();

protected:
    void Start() override;
};

}  // namespace Ringtower
