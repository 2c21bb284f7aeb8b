#include "game/core/levels/BossLevel.h"

#include <algorithm>

#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Levels.h"

namespace Ringtower {
namespace {
// The entry for the ring in play; the loader guarantees one per ring, the clamp keeps a call
// outside a boss game (a speed-up after the last ring) inside the list.
template <class T>
const T& ForFloor(const std::vector<T>& list) {
    const int floor = Levels::Manager ? Levels::Manager->CurrentFloor : 0;
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(floor, 0, last))];
}
}  // namespace

float BossLevel::SpeedForFloor() const {
    return ForFloor(speeds) * static_cast<float>(Multipler);
}
const LevelDataRotation& BossLevel::RotationForFloor() const {
    return ForFloor(rotationPatterns);
}
const LevelDataPreSplat& BossLevel::PreSplatsForFloor() const {
    return ForFloor(preSplats);
}
int BossLevel::BulletsForFloor() const {
    return ForFloor(bulletsPerFloor);
}

}  // namespace Ringtower
