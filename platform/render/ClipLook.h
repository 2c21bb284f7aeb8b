#pragma once
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/MotionLook.h"

namespace Render {

// The look the window gives an animation clip that carries no curves of its own (a splash,
// a camera shake, a gem's idle spin): an offset, a turn, a scale and a fade applied on top of
// the object's own placement while it plays. The clip's maker chooses it (AnimationClip::look).
struct ClipLook {
    Engine::Vector3 offset;    // object units (world units in 3D; element heights on screen)
    Engine::Vector3 eulerDeg;  // extra turn
    float scale = 1;
    float alpha = 1;

    bool IsIdentity() const {
        return offset == Engine::Vector3{} && eulerDeg == Engine::Vector3{} && scale == 1 && alpha == 1;
    }

    // The look of a clip at `time` seconds into a pass of `length` seconds (looping clips run on).
    // `finished` is set when the clip has run to its end and holds its last pose.
    static ClipLook For(Engine::MotionLook motion, float time, float length, bool finished);
};

}  // namespace Render
