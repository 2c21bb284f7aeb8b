#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/AnimatedProperty.h"
#include "platform/engine/render/AnimationCurve.h"
#include "platform/engine/render/MotionLook.h"

namespace Engine {

class GameObject;

// A named, timed animation: curves that drive properties of the animated object or of objects
// below it, addressed by a path of child names ("" = the object itself, "Mesh/Flash" = its child
// Mesh's child Flash). A clip without curves still has a length, and a player reports it playing
// for that long; its look says how the drawing side moves the object meanwhile.
class AnimationClip {
public:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name, float length = 0, bool loop = false)
        : name_(std::move(name)), length_(length < 0 ? 0 : length), loop_(loop) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    MotionLook look() const { return look_; }
    void SetLook(MotionLook look) { look_ = look; }

    // Adds or replaces the curve for a path and property; the length grows to cover the curve.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<Binding>& bindings() const { return bindings_; }

    // Applies every curve at `time` to the objects below `root`. Paths that do not resolve are
    // skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    MotionLook look_ = MotionLook::None;
    std::vector<Binding> bindings_;  // grouped by path
};

}  // namespace Engine
