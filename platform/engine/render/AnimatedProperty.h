#pragma once

namespace Engine {

// What a curve of an AnimationClip drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,  // degrees; animate all three together, partial sets start from the current angles
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    ColorR,  // the target's Graphic colour, else its Renderer's own material colour
    ColorG,
    ColorB,
    ColorA,
};

}  // namespace Engine
