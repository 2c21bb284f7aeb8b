#pragma once
#include "game/core/tuning/CurveEnd.h"
#include "game/core/tuning/TuningRange.h"
#include "platform/engine/render/AnimationCurve.h"

namespace Ringtower {

// The tuned timings and curves of the ring change (scaled game time), group "NextCylinder" of the
// tuning file.
struct NextCylinderTuning {
    float PauseBetweenHitAndFillColor = 0.5f;
    float PauseBeforeCylinderDropIn = 0.3f;
    float CylinderYScale = 0.45f;  // height of one ring
    float TimeToMoveDown = 1.0f;
    // Tower offset in ring heights over the move, ending at -1.
    Engine::AnimationCurve TowerMoveCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, -1);
    // The new ring's height above its resting place over the drop, ending at 0.
    Engine::AnimationCurve CylinderMoveCurve = Engine::AnimationCurve{{0, 2.5f}, {0.5f, 0, -10, 0}, {1, 0}};

    template <class V>
    void Fields(V& v) {
        v("PauseBetweenHitAndFillColor", PauseBetweenHitAndFillColor, kPauseRange);
        v("PauseBeforeCylinderDropIn", PauseBeforeCylinderDropIn, kPauseRange);
        v("CylinderYScale", CylinderYScale, TuningRange{0, 10, true, "world units"});
        v("TimeToMoveDown", TimeToMoveDown, kDurationRange);
        // The ring in play must end at the gun's height: the tower sinks exactly one ring height
        // while the new ring comes to rest on the one below.
        v("TowerMoveCurve", TowerMoveCurve, CurveEnd{-1, "the tower sinks one ring height"});
        v("CylinderMoveCurve", CylinderMoveCurve, CurveEnd{0, "the new ring rests on the one below"});
    }
};

}  // namespace Ringtower
