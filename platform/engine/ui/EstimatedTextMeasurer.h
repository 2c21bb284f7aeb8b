#pragma once
#include "platform/engine/ui/TextMeasurer.h"

namespace Engine {

// The headless measure: LayoutUtility::EstimateLines lines (an average glyph of half the font
// size) of 1.3 font sizes each, times the label's line spacing. It knows no font, so it is the
// same at every scale and every run.
class EstimatedTextMeasurer : public TextMeasurer {
public:
    float Height(const Text& label, float width, Vector2 pixelsPerUnit) override;
};

}  // namespace Engine
