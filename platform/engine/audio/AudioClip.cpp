/*
 * Takes over a sample buffer and derives the clip's seconds from it, after replacing non-positive
 * rates and channel counts.
 */
#include "platform/engine/audio/AudioClip.h"

namespace Engine {

void AudioClip::SetSamples(std::vector<float> samples, int frequency, int channels) {
    samples_ = std::move(samples);
    frequency_ = frequency > 0 ? frequency : 44100;
    channels_ = channels > 0 ? channels : 1;
    length_ = static_cast<double>(samples_.size()) / channels_ / frequency_;
}

}  // namespace Engine
