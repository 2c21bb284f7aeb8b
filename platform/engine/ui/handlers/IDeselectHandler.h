#pragma once

namespace Engine {

// Implemented by a component told when the event system's selection leaves its object.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
