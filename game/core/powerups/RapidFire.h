#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Rapid fire has a count, a button and a place in the saved record, but no effect on play: it is
// never active.
class RapidFire : public Engine::Component {
public:
    bool Active = false;

    void Activate() {}
};

}  // namespace Ringtower
