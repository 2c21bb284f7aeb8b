#pragma once
#include <vector>

#include "game/core/lives/LivesTuning.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/time/WallClock.h"

namespace Ringtower {

class LifeObject;

// Lives of the level in play, and the timer of the extra life a video buys: while it runs, a level
// starts with one extra life and survives one bad hit.
class Lives : public Engine::Component, public LivesTuning {
public:
    // Scene fields.
    std::vector<LifeObject*> lifeObjects;  // symbol 0 first

    Engine::WallClock::TimePoint ExtraLifeEndTime{};
    int LivesRemaining = 0;  // extra lives left in the level: 0 = only the base life

    void LoadData(Engine::WallClock::TimePoint extraLifeTime);
    void SetLivesForLevel();
    void LoseLife();
    void AddLife();
    void AwardTenMinuteLife();

private:
    LifeObject* Symbol(int index) const;
};

}  // namespace Ringtower
