/*
 * Decides from the level index when a boss is due and walks through the boss list in order,
 * raising the multiplier by one for each full pass. The selection is a pointer into bossLevelList,
 * so it holds only while the list keeps its elements in place.
 */
#include "game/core/levels/Levels_BossLevels.h"

#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Levels.h"

namespace Ringtower {
namespace {
int Level() {
    return Levels::Manager ? Levels::Manager->CurrentLevel : 0;
}
}  // namespace

bool Levels_BossLevels::IsBossLevel() const {
    if (frequency <= 0) return false;
    // The index is 0-based: with a frequency of 10 the first boss is at index 9.
    return (Level() + 1) % frequency == 0;
}

bool Levels_BossLevels::IsBossLevelPreviously() const {
    if (frequency <= 0) return false;
    return Level() % frequency == 0;
}

void Levels_BossLevels::SetBossLevel() {
    if (frequency <= 0 || bossLevelList.empty()) return;
    const int count = static_cast<int>(bossLevelList.size());
    const int k = (Level() + 1) / frequency;
    int index = k - 1;
    int multiplier = 1;
    // Closed form of "subtract the list length until inside it", so a huge index costs nothing.
    if (index >= count) {
        // With 3 bosses, the eighth boss has index 7: multiplier 1 + 7 / 3 = 3, entry 7 % 3 = 1.
        multiplier += index / count;
        index %= count;
    }
    // Before the first boss is due k is 0, which would give index -1.
    if (index < 0) index = 0;
    CurrentBossLevel = &bossLevelList[static_cast<std::size_t>(index)];
    CurrentBossLevel->SetMultiplier(multiplier);
}

std::string Levels_BossLevels::MultiplierSuffix(int multiplier) {
    static const char* const kRoman[] = {"", "", " II", " III", " IV", " V", " VI", " VII", " VIII", " IX", " X"};
    if (multiplier >= 2 && multiplier <= 10) return kRoman[multiplier];
    if (multiplier >= 11) return " " + std::to_string(multiplier);
    return "";
}

std::string Levels_BossLevels::BossName() const {
    if (!CurrentBossLevel) return "";
    return CurrentBossLevel->BossName() + MultiplierSuffix(CurrentBossLevel->Multipler);
}

}  // namespace Ringtower
