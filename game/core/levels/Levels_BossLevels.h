#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class Levels_BossLevels : public Engine::Component {
public:
    bool IsBossLevel() const { return false; }
    bool IsBossLevelPreviously() const { return false; }
};

}  // namespace Ringtower
