#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/render/AnimationPlayer.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// A gem on a section: idles until its section is painted, then plays its collect animation.
class Gem : public Engine::Component {
public:
    Engine::AnimationPlayer* gemAnimation = nullptr;
    Engine::AnimationPlayer::ClipPtr gemLoop;
    Engine::AnimationPlayer::ClipPtr gemCollect;
    Engine::GameObject* gemMeshObj = nullptr;
    Engine::GameObject* gemFlashObj = nullptr;

    void DoAnimation();

protected:
    void OnEnable() override;
};

}  // namespace Ringtower
