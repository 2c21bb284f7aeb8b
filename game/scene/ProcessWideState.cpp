/*
 * Gathers the names of filled registry kinds, then adds the ad manager's when its static instance
 * is set.
 */
#include "game/scene/ProcessWideState.h"

#include "game/frontend/ads/ADManager.h"
#include "platform/engine/core/Registry.h"

namespace Ringtower {

std::vector<std::string> ProcessWideState::SceneSlotsInUse() {
    std::vector<std::string> inUse = Engine::Registry::FilledKinds();
    if (ADManager::Instance) inUse.emplace_back("ADManager::Instance");
    return inUse;
}

}  // namespace Ringtower
