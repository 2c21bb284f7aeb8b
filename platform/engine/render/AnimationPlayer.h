#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/render/AnimationClip.h"

namespace Engine {

// Plays one clip at a time on its object, advancing on scaled time (frozen at time scale 0)
// unless useUnscaledTime is set. Play samples the clip's start at once; a clip that does not loop
// stops after its length with its last pose applied. Playing again restarts from the beginning.
class AnimationPlayer : public Component {
public:
    using ClipPtr = std::shared_ptr<const AnimationClip>;

    ClipPtr defaultClip;
    bool playAutomatically = false;  // play defaultClip whenever enabled
    bool useUnscaledTime = false;
    float speed = 1;

    // Clips reachable by name.
    void AddClip(ClipPtr clip);
    const AnimationClip* GetClip(std::string_view name) const;

    void Play(ClipPtr clip);
    bool Play(std::string_view name);  // false, with a warning, when no clip has that name
    bool Play();                       // the default clip
    void Stop();                       // keeps the pose, rewinds the time

    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && clip_ && clip_->name() == name; }
    const AnimationClip* currentClip() const { return clip_.get(); }
    float time() const { return time_; }
    // Time over the clip's length: 0 at the start, 1 at the end of a pass.
    float normalizedTime() const;
    // Jumps to a time of the current clip and applies it.
    void SetTime(float seconds);
    int playCount() const { return playCount_; }  // how many times Play started a clip

protected:
    void OnEnable() override;
    void OnDisable() override { playing_ = false; }
    void Update() override;

private:
    void Sample();

    std::vector<ClipPtr> clips_;
    ClipPtr clip_;
    float time_ = 0;
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace Engine
