#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class LevelManager : public Engine::Component {
public:
    void SetLevel(int level) { CurrentLevel = level; }
    void Reset() {}
    int CurrentLevel = 0;
    int CurrentFloor = 0;
    int TotalFloors = 0;
    bool ContinueAvailable = false;
};

}  // namespace Ringtower
