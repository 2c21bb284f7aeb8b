#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Ringtower {

// One marker of the ball column: filled while its ball is still to be fired, empty once fired.
class Bullet : public Engine::Component {
public:
    Engine::GameObject* _filledObject = nullptr;
    Engine::GameObject* _unfilledObject = nullptr;
    Engine::Image* _image = nullptr;  // the filled look, tinted with the ring colour

    void Setup();
    void Empty();
    bool IsFilled() const;
};

}  // namespace Ringtower
