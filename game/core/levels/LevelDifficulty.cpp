/*
 * Turns the level index and the ring in play into spin speed, ring count, ball count and a
 * difficulty draw. The first three use the picked boss's authored values on a boss level and
 * formulas otherwise; the draw makes no such distinction. No result is kept, so the level
 * manager's counters must be current before a call.
 */
#include "game/core/levels/LevelDifficulty.h"

#include <algorithm>
#include <cmath>

#include "game/core/levels/BossLevel.h"
#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "platform/engine/random/Random.h"

namespace Ringtower {

float LevelDifficulty::LimitBossSpeed(float speed) const {
    const float knee = std::min(bossSpeedKnee, maximumBossSpeed);
    if (!(speed > knee)) return std::max(speed, minimumSpeed);
    const double room = static_cast<double>(maximumBossSpeed) - knee;
    // A knee at or above the limit leaves no room to bend, so the limit becomes a plain cap. With
    // the defaults, 1000 gives 1000 - 160000 / 800 = 800.
    if (room <= 0) return maximumBossSpeed;
    // A hyperbola that leaves the knee at slope 1 and creeps up to the limit.
    return static_cast<float>(maximumBossSpeed - room * room / (static_cast<double>(speed) - knee + room));
}

float LevelDifficulty::CalculateSpeed() const {
    const Levels_BossLevels& bosses = *Levels::BossLevels;
    if (bosses.IsBossLevel() && bosses.CurrentBossLevel)
        return LimitBossSpeed(bosses.CurrentBossLevel->SpeedForFloor());
    const int level = Levels::Manager->CurrentLevel;
    const int floor = Levels::Manager->CurrentFloor;
    const int frequency = bosses.Frequency();
    // A frequency of 0 means no bosses, and must not reach the division. By default, level index
    // 12 on ring 2 gives 150 + 240 + 20 - 10 = 400.
    const int bossesPassed = frequency > 0 ? level / frequency : 0;
    const float speed = speedAtLevel1 + speedIncrementPerLevel * static_cast<float>(level) +
                        speedIncrementPerFloor * static_cast<float>(floor) +
                        speedDecrementAfterBossLevel * static_cast<float>(bossesPassed);
    // The floor wins over the cap, so no tuning can stop the tower.
    return std::max(std::min(speed, maximumSpeed), minimumSpeed);
}

int LevelDifficulty::CalculateNumberOfFloors() const {
    const Levels_BossLevels& bosses = *Levels::BossLevels;
    if (bosses.IsBossLevel() && bosses.CurrentBossLevel) return bosses.CurrentBossLevel->NumberOFFloors();
    const int level = Levels::Manager->CurrentLevel;
    // Indices 0, 1 and 2 give 3, 4 and 5 rings; index 11 gives 6.
    const int floors = level <= 1 ? level + 3 : static_cast<int>(std::ceil(static_cast<double>(level) / 10.0)) + 4;
    return std::min(floors, maximumFloors);
}

int LevelDifficulty::CalculateNumberOfBullets(const LevelDataPreSplat& layout) const {
    const Levels_BossLevels& bosses = *Levels::BossLevels;
    int bullets;
    if (bosses.IsBossLevel() && bosses.CurrentBossLevel) {
        bullets = bosses.CurrentBossLevel->BulletsForFloor();
    } else {
        const int level = Levels::Manager->CurrentLevel;
        const int floor = Levels::Manager->CurrentFloor;
        bullets =
            std::min(static_cast<int>(std::ceil(static_cast<double>(level) / 5.0)) + floor + 3, maximumBulletsPerFloor);
    }
    // Applies to bosses too: 8 balls on a layout with 12 painted entries become 6.
    return std::min(bullets, layout.EmptySpaces());
}

int LevelDifficulty::CalculateMinDifficulty(int /*level*/, int floor) const {
    return floor;
}

int LevelDifficulty::CalculateMaxDifficulty(int level, int floor) const {
    // Together with a lower bound of 0, this fixes the first ring's draw at 0.
    if (floor == 0) return 0;
    return std::min(std::max(1, (level + floor) / 3), maximumDifficulty);
}

void LevelDifficulty::DifficultyRange(int level, int floor, int& lo, int& hi) const {
    hi = CalculateMaxDifficulty(level, floor);
    lo = CalculateMinDifficulty(level, floor);
    // Widens a narrow range downwards: index 25 on ring 8 has hi 11, so lo drops from 8 to 6.
    if (hi - floor <= 4 && hi >= 10) lo = hi - 5;
}

int LevelDifficulty::DrawDifficulty() {
    int lo = 0, hi = 0;
    DifficultyRange(Levels::Manager->CurrentLevel, Levels::Manager->CurrentFloor, lo, hi);
    // Early levels get here: index 0 on ring 2 has lo 2 and hi 1, and yields 2.
    if (lo > hi) return lo;
    return random().Range(lo, hi + 1);
}

}  // namespace Ringtower
