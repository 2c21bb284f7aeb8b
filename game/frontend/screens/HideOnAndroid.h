#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Marks an element that the phone build does without: it hides itself at start.
class HideOnAndroid : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Ringtower
