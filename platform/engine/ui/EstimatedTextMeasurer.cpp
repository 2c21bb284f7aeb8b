/*
 * Estimates a label's height without a font: three lines at size 20 with line spacing 1 come to 3
 * * 20 * 1 * 1.3 = 78.
 */
#include "platform/engine/ui/EstimatedTextMeasurer.h"

#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/Text.h"

namespace Engine {

float EstimatedTextMeasurer::Height(const Text& label, float width, Vector2 /*pixelsPerUnit*/) {
    const int lines = LayoutUtility::EstimateLines(label.text().c_str(), label.fontSize, width);
    return static_cast<float>(lines) * static_cast<float>(label.fontSize) * label.lineSpacing * 1.3f;
}

}  // namespace Engine
