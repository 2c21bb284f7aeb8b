#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {

// A component that fills static slots at scene creation, after every object exists and before
// any Awake runs.
class Registry : public Component {
public:
    virtual void Fill(Scene& scene) = 0;
};

}  // namespace Engine
