#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace Engine {
class AudioMixer;
class AudioSource;
}  // namespace Engine

namespace Desktop {

// Plays what the scene's sound sources describe through OpenAL: each source gets a voice that
// follows its play, stop, pause, seek, pitch, volume, loop and mute, with the gain of its mixer
// group (decibels). Clips without samples are synthesised from their names once. Without an
// audio device everything is accepted and nothing sounds.
class OpenAlAudio {
public:
    OpenAlAudio();
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool active() const { return context_ != nullptr; }

    // Makes the sound of every clip now, so no frame waits for it later.
    void Prepare(const std::vector<Engine::AudioSource*>& sources);
    // Brings the voices in line with the sources (call once per frame, after the step).
    void Sync(const std::vector<Engine::AudioSource*>& sources, const Engine::AudioMixer* mixer);

    // For checks: how many voices sound right now.
    int playingVoices() const;
    // Samples a clip is played with (its own, or synthesised from its name).
    static std::vector<float> SamplesFor(const Engine::AudioClip& clip);

private:
    struct Voice {
        unsigned source = 0;
        const Engine::AudioClip* clip = nullptr;
        std::uint32_t revision = 0;
        std::uint32_t playCount = 0;
        bool playing = false, paused = false;
        double lastTime = 0;
        std::vector<unsigned> oneShotVoices;
        std::vector<std::pair<const Engine::AudioClip*, double>> lastShots;
        bool seen = false;
    };
    unsigned Buffer(const std::shared_ptr<const Engine::AudioClip>& clip);
    unsigned NewSource();
    void Release(Voice& v);
    void SyncOne(Engine::AudioSource& src, Voice& v, float gain);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<const Engine::AudioClip*, std::pair<std::shared_ptr<const Engine::AudioClip>, unsigned>>
        buffers_;
    std::unordered_map<const Engine::AudioSource*, Voice> voices_;
    std::vector<unsigned> freeSources_;
};

}  // namespace Desktop
