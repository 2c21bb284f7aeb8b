/*
 * Keeps a playback position for one current clip and poses the object from it. Every way of
 * starting a clip ends in Play(ClipPtr), which rewinds and samples; Update then advances the time
 * and samples again until the clip ends or playback is stopped.
 */
#include "platform/engine/render/AnimationPlayer.h"

#include <cmath>
#include <string>

#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"

namespace Engine {

void AnimationPlayer::AddClip(ClipPtr clip) {
    if (!clip) return;
    for (auto& c : clips_)
        if (c->name() == clip->name()) {
            // Replaces only the list entry. A clip of that name already playing is held by clip_
            // and carries on until the next Play.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::GetClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    // Clips added by name take precedence over a default clip with the same name, here and in
    // Play.
    if (defaultClip && defaultClip->name() == name) return defaultClip.get();
    return nullptr;
}

void AnimationPlayer::Play(ClipPtr clip) {
    if (!clip) return;
    clip_ = std::move(clip);
    time_ = 0;
    playing_ = true;
    ++playCount_;
    // Comes after the clip and time are set, since Sample reads both; the first pose shows without
    // waiting for an Update.
    Sample();
}

bool AnimationPlayer::Play(std::string_view name) {
    for (const auto& c : clips_)
        if (c->name() == name) {
            Play(c);
            return true;
        }
    if (defaultClip && defaultClip->name() == name) {
        Play(defaultClip);
        return true;
    }
    Log::Warning("AnimationPlayer on '" + gameObject().name() + "' has no clip named '" + std::string(name) + "'");
    return false;
}

bool AnimationPlayer::Play() {
    if (!defaultClip) return false;
    Play(defaultClip);
    return true;
}

void AnimationPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

float AnimationPlayer::normalizedTime() const {
    // Avoids dividing by a zero length: such a clip reads 0 while playing and 1 once stopped, and
    // no clip at all reads 0.
    if (!clip_ || clip_->length() <= 0) return playing_ ? 0.0f : (clip_ ? 1.0f : 0.0f);
    return time_ / clip_->length();
}

void AnimationPlayer::SetTime(float seconds) {
    // There is no upper limit here, and whether the clip is playing does not change, so a stopped
    // clip can be posed too.
    time_ = seconds < 0 ? 0 : seconds;
    Sample();
}

void AnimationPlayer::OnEnable() {
    if (playAutomatically && defaultClip) Play(defaultClip);
}

void AnimationPlayer::Update() {
    if (!playing_ || !clip_) return;
    float dt = useUnscaledTime ? clock().unscaledDeltaTime() : clock().deltaTime();
    time_ += dt * speed;
    float length = clip_->length();
    if (clip_->loop() && length > 0) {
        // Keeps the overshoot so that loops stay in step: with length 2, time 5 becomes 1.
        if (time_ >= length) time_ = std::fmod(time_, length);
        // Serves a negative speed: with length 2, time -0.5 becomes 1.5.
        if (time_ < 0) time_ += length;
    } else if (time_ >= length) {
        // Clamped and sampled before stopping, so a long frame still lands exactly on the last
        // pose. A looping clip of length 0 also comes here, which keeps a zero divisor out of
        // fmod.
        time_ = length;
        Sample();
        playing_ = false;
        return;
    }
    Sample();
}

void AnimationPlayer::Sample() {
    if (clip_) clip_->SampleAnimation(gameObject(), time_);
}

}  // namespace Engine
