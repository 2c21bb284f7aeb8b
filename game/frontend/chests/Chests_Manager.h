#pragma once
#include <memory>

#include "platform/engine/core/Component.h"

namespace Engine {
class AnimationClip;
class AnimationPlayer;
class GameObject;
}  // namespace Engine

namespace Ringtower {

// The start page's chest: it shakes, with its claim button, while a level-unlock chest is ready.
class Chests_Manager : public Engine::Component {
public:
    // Scene fields.
    int ChestPrice = 0;
    std::shared_ptr<const Engine::AnimationClip> chestShakeAnimClip;
    std::shared_ptr<const Engine::AnimationClip> chestStillAnimClip;
    Engine::AnimationPlayer* startScreenChestAnimation = nullptr;
    Engine::GameObject* startScreenReadyObj = nullptr;

    void SetStartScreenChestAnim();
};

}  // namespace Ringtower
