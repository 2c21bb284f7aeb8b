#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

class Audio_CylinderEffects;
class Audio_EffectFX;
class Audio_LevelWin;
class Audio_Music;
class Audio_PaintSplat;
class Audio_Settings;

// Static slots for the sound components, filled in this order when the scene is created.
class AudioManager : public Engine::Registry {
public:
    static inline class Audio_CylinderEffects* CylinderEffects = nullptr;
    static inline class Audio_EffectFX* EffectFX = nullptr;
    static inline class Audio_LevelWin* LevelWin = nullptr;
    static inline class Audio_Music* Music = nullptr;
    static inline class Audio_PaintSplat* PaintSplat = nullptr;
    static inline class Audio_Settings* Settings = nullptr;

    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
