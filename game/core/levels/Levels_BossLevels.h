#pragma once
#include <string>
#include <vector>

#include "game/core/levels/BossLevel.h"
#include "game/core/levels/BossLevelsTuning.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

// The boss rule: every frequency-th level is a boss level, and the bosses repeat in list order,
// each full pass through the list raising their multiplier by one.
class Levels_BossLevels : public Engine::Component, public BossLevelsTuning {
public:
    // Scene fields.
    std::vector<BossLevel> bossLevelList;

    BossLevel* CurrentBossLevel = nullptr;

    bool IsBossLevel() const;
    bool IsBossLevelPreviously() const;
    void SetBossLevel();
    std::string BossName() const;
    int Frequency() const { return frequency; }

    // " II" … " X" for multipliers 2 to 10, " 11" and so on above, nothing for 1.
    static std::string MultiplierSuffix(int multiplier);
};

}  // namespace Ringtower
