#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float kx = screen.x / referenceResolution.x;
    float ky = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(kx, ky);
        case ScreenMatchMode::Shrink:
            return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps a 0.5 match symmetric: twice as wide and half as tall gives 1.
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logK = std::log2(kx) * (1 - m) + std::log2(ky) * m;
    return std::exp2(logK);
}

}  // namespace Engine
