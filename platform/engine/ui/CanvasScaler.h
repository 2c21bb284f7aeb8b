#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"

namespace Engine {

// How canvas units map to pixels. With ScaleWithScreenSize a layout made for the reference
// resolution keeps its proportions on any screen: matchWidthOrHeight 0 follows the width, 1 the
// height, values between blend the two logarithmically.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    // Pixels per canvas unit on a screen of this many pixels.
    float ScaleFactorFor(Vector2 screenPixels) const;
};

}  // namespace Engine
