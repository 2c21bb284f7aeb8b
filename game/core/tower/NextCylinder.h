#pragma once
#include "game/core/tower/NextCylinderTuning.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Timings and curves of the ring change (all scaled game time): the fields of NextCylinderTuning.
class NextCylinder : public Engine::Component, public NextCylinderTuning {};

}  // namespace Ringtower
