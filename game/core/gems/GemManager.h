#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class GemManager : public Engine::Component {
public:
    int Gems = 0;
    void SetGems(int value) { Gems = value; }
    void AwardGems(int value) { Gems += value; }
    void SpendGems(int amount) { Gems -= amount; }
    void UpdateUI() {}
    void Reset() {}
};

}  // namespace Ringtower
