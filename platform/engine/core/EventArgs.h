#pragma once

namespace Engine {

// Base of the argument records that events hand to their listeners.
class EventArgs {
public:
    virtual ~EventArgs() = default;
};

}  // namespace Engine
