/*
 * Fills and clears the static sound slots through one shared visitor, so both passes cover the
 * same slots in the same order.
 */
#include "game/frontend/audio/AudioManager.h"

#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "game/frontend/audio/Audio_EffectFX.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/audio/Audio_Music.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

// The visitor takes each slot by reference; the slots differ in type, so Fill and Clear pass
// generic lambdas that deduce T from the slot.
template <class Visit>
void AudioManager::Slots(Visit&& visit) {
    visit(CylinderEffects);
    visit(EffectFX);
    visit(LevelWin);
    visit(Music);
    visit(PaintSplat);
    visit(Settings);
}

void AudioManager::Fill(Engine::Scene& scene) {
    Slots([&scene]<class T>(T*& slot) { slot = &scene.FindSingle<T>(); });
}

void AudioManager::Clear() {
    Slots([]<class T>(T*& slot) { slot = nullptr; });
}

}  // namespace Ringtower
