/*
 * Starts the ring sounds part-way in, at skips set in the scene; a source left unset stays silent.
 */
#include "game/frontend/audio/Audio_CylinderEffects.h"

#include "platform/engine/audio/AudioSource.h"

namespace Ringtower {

void Audio_CylinderEffects::PlayCylinderHighlight() {
    if (cylinderHighlight) cylinderHighlight->PlayFrom(highlightSkip);
}

void Audio_CylinderEffects::PlayCylinderImpact() {
    if (cylinderImpact) cylinderImpact->PlayFrom(impactSkip);
}

}  // namespace Ringtower
