#pragma once
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

// Base of the pop-ups: one place that hears the clicks on a pop-up's elements. The subclass
// lists its elements in clickableObjects when it is created; at start each gets a click register
// pointing back here, and ObjectClicked then compares lastClickedObject with its own elements.
class EventSystemDetector : public Engine::Component {
public:
    Engine::GameObject* lastClickedObject = nullptr;
    std::vector<Engine::GameObject*> clickableObjects;

    virtual void ObjectClicked() = 0;

    // As a click on the element would.
    void SetLastClickedObject(Engine::GameObject* element);

protected:
    void Start() override;

private:
    bool registered_ = false;
};

}  // namespace Ringtower
