#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Switches for testing the game by hand; all off in a normal scene.
class DebugSettings : public Engine::Component {
public:
    bool OneBulletPerFloor = false;   // every ring gets one paint ball only
    bool UnlockAllShopItems = false;  // every shop item starts unlocked
    bool ChestCostIs1Gem = false;     // a bought chest costs 1 gem
    bool JumpToLevel = false;         // after the start-up load, go to LevelToJumpTo
    int LevelToJumpTo = 0;
};

}  // namespace Ringtower
