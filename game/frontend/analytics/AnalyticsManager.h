#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class AnalyticsManager : public Engine::Component {
public:
    int ContinuesThisLevel = 0;
    void ResetContinues() { ContinuesThisLevel = 0; }
    void SlowMosBought(int /*gemsBeforePurchase*/) {}
};

}  // namespace Ringtower
