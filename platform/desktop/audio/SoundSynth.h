#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/audio/SoundLook.h"

namespace Desktop {

// The game's sounds, made by code from the look their clip gives them: paint splats (a variant
// per splat), the shot and its thud, a bad hit, a gem, the ring's highlight and impact, the
// level-complete fanfare and its sparkle, the level button's change, the slow-motion sweep and a
// music loop; a tone otherwise. The clip's name only seeds the grain of its noise and a tone's pitch.
// Sounds that the game starts at an offset (whoosh 0.1 s, thud and highlight 0.2 s, impact
// 0.5 s) carry a lead-in so that their attack lies at that offset.
class SoundSynth {
public:
    static constexpr int kRate = 44100;

    // Mono samples in [-1, 1]. lengthSeconds > 0 fixes the length (a clip's own length, so the
    // game's play position and the sound agree; a loop is laid out to fit it exactly).
    static std::vector<float> Make(Engine::SoundLook look, int variant, std::string_view clipName,
                                   double lengthSeconds = 0);
    // The length a look gets when the clip does not say.
    static double NaturalLength(Engine::SoundLook look);
};

}  // namespace Desktop
