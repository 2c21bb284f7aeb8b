/*
 * Restores a gem's starting look whenever it is enabled, since a pooled gem can return with traces
 * of its last use.
 */
#include "game/core/gems/Gem.h"

#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void Gem::OnEnable() {
    if (gemFlashObj) gemFlashObj->SetActive(false);
    if (gemMeshObj) gemMeshObj->transform().localScale = Engine::Vector3::One();
    if (gemAnimation && gemLoop) gemAnimation->Play(gemLoop);
}

void Gem::DoAnimation() {
    if (gemAnimation && gemCollect) gemAnimation->Play(gemCollect);
}

}  // namespace Ringtower
