#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class ADManager : public Engine::Component {
public:
    static inline ADManager* Instance = nullptr;
    void ShowCustom(bool) {}
};

}  // namespace Ringtower
