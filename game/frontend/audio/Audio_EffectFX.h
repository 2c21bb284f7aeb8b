#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Ringtower {

// The sound of slow motion starting.
class Audio_EffectFX : public Engine::Component {
public:
    // Scene field.
    Engine::AudioSource* slowMoActivate = nullptr;

    void PlaySlowMoFX();
};

}  // namespace Ringtower
