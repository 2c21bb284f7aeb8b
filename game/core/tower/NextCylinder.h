#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/render/AnimationCurve.h"

namespace Ringtower {

// Timings and curves of the ring change (all scaled game time).
class NextCylinder : public Engine::Component {
public:
    float PauseBetweenHitAndFillColor = 0.5f;
    float PauseBeforeCylinderDropIn = 0.3f;
    float CylinderYScale = 0.45f;  // height of one ring
    float TimeToMoveDown = 1.0f;
    Engine::AnimationCurve TowerMoveCurve;     // tower offset in ring heights, ends at -1
    Engine::AnimationCurve CylinderMoveCurve;  // new ring's height above its rest, ends at 0
};

}  // namespace Ringtower
