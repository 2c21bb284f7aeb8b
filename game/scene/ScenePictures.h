#pragma once
#include "game/content/GameContent.h"

namespace Engine {
class Resources;
}

namespace Ringtower {

// Every picture the scene shows, registered with the look the drawing side gives it, so a picture
// is drawn as declared here and never by words in its name: the fixed symbols and panels of the
// screens, and each skin's shop icon and backdrop (with the backdrop colours its content gives).
class ScenePictures {
public:
    static void Register(Engine::Resources& resources, const GameContent& content);
};

}  // namespace Ringtower
