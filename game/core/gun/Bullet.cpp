/*
 * Switches one marker between its filled and empty look; the active flag of the filled object is
 * the only record of that state.
 */
#include "game/core/gun/Bullet.h"

#include "game/core/colours/ColorManager.h"
#include "game/core/registry/Core.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace Ringtower {

void Bullet::Setup() {
    if (_filledObject) _filledObject->SetActive(true);
    if (_unfilledObject) _unfilledObject->SetActive(false);
    // Read at each Setup(), so a reused marker takes the current colour.
    if (_image) _image->color = Core::ColorManager->CurrentColor();
}

void Bullet::Empty() {
    if (_filledObject) _filledObject->SetActive(false);
    if (_unfilledObject) _unfilledObject->SetActive(true);
}

bool Bullet::IsFilled() const {
    return _filledObject && _filledObject->activeSelf();
}

}  // namespace Ringtower
