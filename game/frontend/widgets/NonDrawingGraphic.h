#pragma once
#include "platform/engine/ui/Graphic.h"

namespace Ringtower {

// An invisible touch area: a raycast target with nothing to draw.
class NonDrawingGraphic : public Engine::Graphic {
public:
    NonDrawingGraphic() { color = Engine::Color::Clear(); }
};

}  // namespace Ringtower
