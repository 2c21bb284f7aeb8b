#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/audio/SoundLook.h"

namespace Engine {

// A sound by name and length. Samples are optional: headless runs only need the length, and the
// desktop layer may fill them later or make them from the clip's look and variant.
class AudioClip {
public:
    explicit AudioClip(std::string name, double lengthSeconds = 0, int frequency = 44100, int channels = 1)
        : name_(std::move(name)),
          length_(lengthSeconds < 0 ? 0 : lengthSeconds),
          frequency_(frequency),
          channels_(channels) {}

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    SoundLook look() const { return look_; }
    // Which of several sounds of one look ("splat" 1, 2, 3); 0 for the only one.
    int variant() const { return variant_; }
    void SetLook(SoundLook look, int variant = 0) {
        look_ = look;
        variant_ = variant;
    }

    // Interleaved samples in [-1, 1]; setting them also sets the length from their count.
    const std::vector<float>& samples() const { return samples_; }
    void SetSamples(std::vector<float> samples, int frequency, int channels);
    bool hasSamples() const { return !samples_.empty(); }

private:
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    SoundLook look_ = SoundLook::Tone;
    int variant_ = 0;
    std::vector<float> samples_;
};

}  // namespace Engine
