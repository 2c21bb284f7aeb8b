/*
 * Tracks what a source is playing without making sound itself. The calls change the clip's
 * position and flags and a packed array of one-shots, and Update moves them forward through
 * Advance. An offset given before a start waits in time_, marked by seekPending_, until Play uses
 * it.
 */
#include "platform/engine/audio/AudioSource.h"

#include <cmath>

#include "platform/engine/core/Scene.h"

namespace Engine {

double AudioSource::ClampToClip(double t) const {
    // The negated test sends NaN to 0 along with negatives; with no clip the length is 0, so the
    // result is 0 too.
    if (!(t > 0)) return 0;
    double len = clip ? clip->length() : 0;
    return t > len ? len : t;
}

void AudioSource::Play() {
    if (!clip) return;
    // Without a pending offset, playing again restarts from 0, even out of a pause.
    time_ = seekPending_ ? time_ : 0;
    seekPending_ = false;
    playing_ = true;
    paused_ = false;
    ++playCount_;
    ++revision_;
}

void AudioSource::PlayFrom(double seconds) {
    time_ = ClampToClip(seconds);
    seekPending_ = true;
    Play();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    seekPending_ = false;
    time_ = 0;
    oneShotCount_ = 0;
    for (auto& s : oneShots_) s = {};
    ++revision_;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    ++revision_;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    ++revision_;
}

void AudioSource::SetTime(double seconds) {
    time_ = ClampToClip(seconds);
    // Before a start the offset waits for Play; while playing it is a seek.
    seekPending_ = !playing_;
    ++revision_;
}

void AudioSource::PlayOneShot(ClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    if (oneShotCount_ == kMaxOneShots) {
        // Full: the oldest voice gives way.
        for (std::size_t i = 1; i < oneShotCount_; ++i) oneShots_[i - 1] = std::move(oneShots_[i]);
        --oneShotCount_;
    }
    oneShots_[oneShotCount_++] = OneShot{std::move(oneShot), volumeScale, 0};
    ++revision_;
}

void AudioSource::Advance(double dt) {
    // The sign of pitch is dropped, so a negative one still moves the position forward.
    double rate = std::fabs(static_cast<double>(pitch));
    double step = dt * rate;
    if (playing_ && !paused_ && clip) {
        time_ += step;
        double len = clip->length();
        if (time_ >= len) {
            if (loop && len > 0) {
                // Keeps the overshoot: a 2 s clip reaching 2.2 s goes on at 0.2 s. revision_ stays
                // as it was, unlike at a real end.
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0;
                ++revision_;
            }
        }
    }
    // One-shots also run while the clip is paused. Unfinished ones slide down over finished ones,
    // keeping the oldest first as PlayOneShot's eviction expects.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < oneShotCount_; ++i) {
        OneShot& s = oneShots_[i];
        s.time += step;
        if (s.time < s.clip->length()) {
            if (kept != i) oneShots_[kept] = std::move(s);
            ++kept;
        }
    }
    // Drops the clip references left in the freed slots.
    for (std::size_t i = kept; i < oneShotCount_; ++i) oneShots_[i] = {};
    oneShotCount_ = kept;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (playing_ || oneShotCount_ > 0) Stop();
}

void AudioSource::Update() {
    Advance(clock().unscaledDeltaTime());
}

}  // namespace Engine
