#pragma once
#include "platform/engine/math/Color.h"

namespace VokCenterTool {

class ColorExtension {
public:
    // Each of red, green and blue becomes clamp01(c + c * lum); the result is opaque.
    static Engine::Color Luminance(const Engine::Color& color, float lum);
};

}  // namespace VokCenterTool
