#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Ringtower {

// The ring sounds: the highlight of a completed ring and the impact of its wave.
class Audio_CylinderEffects : public Engine::Component {
public:
    // Scene fields.
    Engine::AudioSource* cylinderHighlight = nullptr;
    Engine::AudioSource* cylinderImpact = nullptr;
    float highlightSkip = 0.2f;
    float impactSkip = 0.5f;

    void PlayCylinderHighlight();
    void PlayCylinderImpact();
};

}  // namespace Ringtower
