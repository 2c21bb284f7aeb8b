/*
 * Declares a life symbol whose scene parts are all optional: each use of a part in the methods is
 * guarded by a null check.
 */
#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class AnimationPlayer;
class GameObject;
class Image;
}  // namespace Engine

namespace Ringtower {

// One life symbol on the game screen.
class LifeObject : public Engine::Component {
public:
    Engine::GameObject* group = nullptr;
    Engine::Image* filled = nullptr;
    Engine::AnimationPlayer* loseLifeAnim = nullptr;

    void ActivateLife();
    void LoseLife();
    void DeactivateLife();

protected:
    void Awake() override;

private:
    // The authored look, written once in Awake and read by ActivateLife; without a filled image
    // these keep their defaults and are not used.
    Engine::Color filledColor_;
    Engine::Vector3 filledScale_ = Engine::Vector3::One();
    Engine::Vector3 filledPosition_;
};

}  // namespace Ringtower
