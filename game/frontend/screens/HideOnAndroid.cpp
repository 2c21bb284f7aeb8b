/*
 * Switches its own game object off when the component starts.
 */
#include "game/frontend/screens/HideOnAndroid.h"

#include "platform/engine/core/GameObject.h"

namespace Ringtower {

void HideOnAndroid::Start() {
    gameObject().SetActive(false);
}

}  // namespace Ringtower
