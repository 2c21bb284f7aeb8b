#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A sound by name and length. Samples are optional: headless runs only need the length, and the
// desktop layer may fill them (or synthesise them) later.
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

    // Interleaved samples in [-1, 1]; setting them also sets the length from their count.
    const std::vector<float>& samples() const { return samples_; }
    void SetSamples(std::vector<float> samples, int frequency, int channels);
    bool hasSamples() const { return !samples_.empty(); }

private:
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace Engine
