#pragma once
#include <vector>

#include "platform/engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Ringtower {

// Free chests earned at level milestones, claimed one by one on the start page. Once the last
// milestone is claimed there are no more: no label, no ready chest.
class Chests_LevelUnlocks : public Engine::Component {
public:
    // Scene fields.
    Engine::Text* unlockString = nullptr;
    std::vector<int> levelsToUnlockOnComplete;

    int NextIndexToUnlock = 0;

    void Load(int index);
    void UpdateUI();
    bool IsReadyToUnlock() const;
    void CheckIfReadyToUnlock();
    void ChestIsUnlocked();

    // Whether a milestone is left to earn.
    bool HasNextThreshold() const;
};

}  // namespace Ringtower
