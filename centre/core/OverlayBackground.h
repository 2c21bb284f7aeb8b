#pragma once
#include "platform/engine/core/Component.h"

namespace VokCenterTool {

// Tints the image on its own object with the theme's overlay colour.
class OverlayBackground : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace VokCenterTool
