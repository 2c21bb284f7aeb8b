#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Ringtower {

// The sounds of a won level and of the level button's change afterwards.
class Audio_LevelWin : public Engine::Component {
public:
    // Scene fields.
    Engine::AudioSource* levelComplete = nullptr;
    Engine::AudioSource* levelComplete2 = nullptr;
    Engine::AudioSource* playButtonChange = nullptr;

    void PlayLevelComplete();
    void PlayButtonChange();
};

}  // namespace Ringtower
