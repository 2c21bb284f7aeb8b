#include "game/frontend/audio/AudioManager.h"

#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "game/frontend/audio/Audio_EffectFX.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/audio/Audio_Music.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void AudioManager::Fill(Engine::Scene& scene) {
    CylinderEffects = &scene.FindSingle<Ringtower::Audio_CylinderEffects>();
    EffectFX = &scene.FindSingle<Ringtower::Audio_EffectFX>();
    LevelWin = &scene.FindSingle<Ringtower::Audio_LevelWin>();
    Music = &scene.FindSingle<Ringtower::Audio_Music>();
    PaintSplat = &scene.FindSingle<Ringtower::Audio_PaintSplat>();
    Settings = &scene.FindSingle<Ringtower::Audio_Settings>();
}

}  // namespace Ringtower
