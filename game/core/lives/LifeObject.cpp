/*
 * Shows one life symbol and puts it back after its loss animation has changed it. Awake records
 * the authored look of the filled image, and ActivateLife restores that look, so Awake has to run
 * first. LoseLife only starts the animation, while DeactivateLife hides the whole group.
 */
#include "game/core/lives/LifeObject.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/ui/Image.h"

namespace Ringtower {

void LifeObject::Awake() {
    if (!filled) return;
    filledColor_ = filled->color;
    filledScale_ = filled->transform().localScale;
    filledPosition_ = filled->transform().localPosition;
}

// Stops the animation before restoring the look, since a clip still playing could overwrite the
// restored values.
void LifeObject::ActivateLife() {
    if (loseLifeAnim) loseLifeAnim->Stop();
    if (filled) {
        filled->transform().localPosition = filledPosition_;
        filled->transform().localScale = filledScale_;
        filled->color = filledColor_;
    }
    if (group) group->SetActive(true);
    if (filled) filled->gameObject().SetActive(true);
}

void LifeObject::LoseLife() {
    if (loseLifeAnim) loseLifeAnim->Play();
}

void LifeObject::DeactivateLife() {
    if (group) group->SetActive(false);
}

}  // namespace Ringtower
