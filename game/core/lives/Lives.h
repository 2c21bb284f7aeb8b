#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/time/WallClock.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class Lives : public Engine::Component {
public:
    Engine::WallClock::TimePoint ExtraLifeEndTime{};
    void LoadData(Engine::WallClock::TimePoint extraLifeTime) { ExtraLifeEndTime = extraLifeTime; }
    void AwardTenMinuteLife() {}
    void AddLife() {}
    void SetLivesForLevel() {}
};

}  // namespace Ringtower
