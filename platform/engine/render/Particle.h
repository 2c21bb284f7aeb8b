#pragma once
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {

// One live particle, in the emitting object's local space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

}  // namespace Engine
