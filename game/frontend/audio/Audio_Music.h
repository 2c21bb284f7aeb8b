#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class Audio_Music : public Engine::Component {
public:
    void UpdateSpeed() {}
};

}  // namespace Ringtower
