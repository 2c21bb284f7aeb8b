#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Component.h"

namespace Engine {

// A sound source on an object. Headless it keeps state and play position only; the desktop layer
// plays what it describes, re-syncing its voice whenever revision() changes. Play position runs
// on unscaled time times the pitch (the time scale does not stretch sound; code that wants it to
// sets the pitch). Disabling the object stops it.
class AudioSource : public Component {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;

    ClipPtr clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;           // play whenever enabled
    std::string outputAudioMixerGroup;  // mixer group name; empty: straight to the master

    // Starts the clip from the beginning, or from the offset SetTime gave since the last start.
    void Play();
    // Play with a start offset (a skip into the clip), in seconds.
    void PlayFrom(double seconds);
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, without touching clip, time or isPlaying.
    void PlayOneShot(ClipPtr oneShot, float volumeScale = 1);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Position in the clip, seconds. Setting it seeks (or sets where the next Play starts).
    double time() const { return time_; }
    void SetTime(double seconds);

    struct OneShot {
        ClipPtr clip;
        float volumeScale = 1;
        double time = 0;
    };
    static constexpr std::size_t kMaxOneShots = 8;
    std::span<const OneShot> oneShots() const { return {oneShots_.data(), oneShotCount_}; }

    std::uint32_t revision() const { return revision_; }    // changes on every start, stop, pause and seek
    std::uint32_t playCount() const { return playCount_; }  // Play calls that started the clip

    // Advances play positions by dt seconds of unscaled time (Update does this every frame).
    void Advance(double dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double ClampToClip(double t) const;

    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool seekPending_ = false;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    std::size_t oneShotCount_ = 0;
    std::uint32_t revision_ = 0;
    std::uint32_t playCount_ = 0;
};

}  // namespace Engine
