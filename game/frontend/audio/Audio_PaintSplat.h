#pragma once
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Ringtower {

// The sounds of shots and hits: fire, thud, splats, a bad hit, a gem collected.
class Audio_PaintSplat : public Engine::Component {
public:
    // Scene fields.
    std::vector<Engine::AudioSource*> splatSounds;
    Engine::AudioSource* fireSound = nullptr;
    Engine::AudioSource* thudSound = nullptr;
    Engine::AudioSource* badHitSound = nullptr;
    Engine::AudioSource* gemCollectSound = nullptr;
    float whooshSkip = 0.1f;  // s into the fire sound
    float thudskip = 0.2f;    // s into the thud

    void PlayFire();
    void PlaySplat();
    void PlayBadHit();
    void PlayCollectGem();
    // Pitch = the time scale for the first splat and the four shot and hit sounds.
    void UpdateSpeed();
};

}  // namespace Ringtower
