#pragma once
#include <string_view>
#include <vector>

namespace Desktop {

// The game's sounds, made by code from their clip names: paint splats ("splat", "splat2"...),
// the shot ("fire"/"whoosh", "thud"), a bad hit, a gem, the ring's highlight and impact, the
// level-complete fanfare and its sparkle ("levelComplete2"), the level button's change, the
// slow-motion sweep and a music loop. Any other name gives a short soft tone of its own pitch.
// Sounds that the game starts at an offset (whoosh 0.1 s, thud and highlight 0.2 s, impact
// 0.5 s) carry a lead-in so that their attack lies at that offset.
class SoundSynth {
public:
    static constexpr int kRate = 44100;

    // Mono samples in [-1, 1]. lengthSeconds > 0 fixes the length (a clip's own length, so the
    // game's play position and the sound agree; a loop is laid out to fit it exactly).
    static std::vector<float> Make(std::string_view clipName, double lengthSeconds = 0);
    // The length a name gets when the clip does not say.
    static double NaturalLength(std::string_view clipName);
};

}  // namespace Desktop
