/*
 * Compares a remembered game serial with the current one; a game no longer running is stale even
 * if they match.
 */
#include "game/core/sequences/SequenceGuard.h"

#include "game/core/flow/GameFlow.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/registry/Core.h"

namespace Ringtower {

bool SequenceGuard::Stale(std::uint64_t gameSerial) {
    return !Core::GameFlow->IsGameRunning() || Core::BulletManager->GameSerial() != gameSerial;
}

}  // namespace Ringtower
