#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class Audio_CylinderEffects : public Engine::Component {
public:
    void PlayCylinderHighlight() {}
    void PlayCylinderImpact() {}
};

}  // namespace Ringtower
