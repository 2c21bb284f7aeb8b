#pragma once

namespace Engine {

// Implemented by a component told when the event system's selection moves to its object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

}  // namespace Engine
