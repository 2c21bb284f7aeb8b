#pragma once
#include <utility>
#include <vector>

#include "platform/render/ClipLook.h"

namespace Engine {
class AnimationPlayer;
class GameObject;
}  // namespace Engine

namespace Render {

// This frame's looks of curve-less clips, by the object whose player plays them.
class LookTable {
public:
    void Rebuild(const std::vector<Engine::AnimationPlayer*>& players);
    const ClipLook* Find(const Engine::GameObject* object) const;
    bool empty() const { return looks_.empty(); }

private:
    std::vector<std::pair<const Engine::GameObject*, ClipLook>> looks_;  // sorted by object
};

}  // namespace Render
