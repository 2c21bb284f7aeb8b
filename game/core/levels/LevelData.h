#pragma once
#include <vector>

#include "game/core/levels/LevelDataPreSplat.h"
#include "game/core/levels/LevelDataRotation.h"
#include "platform/engine/core/Component.h"

namespace Ringtower {

// The authored lists of rotation patterns and pre-painted layouts, easy to hard, and the draw
// that picks one of each for the ring in play.
class LevelData : public Engine::Component {
public:
    // Scene fields.
    std::vector<LevelDataRotation> _rotationList;
    std::vector<LevelDataPreSplat> _preSplatList;

    const LevelDataRotation& GetRotation();
    const LevelDataPreSplat& GetPreSplats();
};

}  // namespace Ringtower
